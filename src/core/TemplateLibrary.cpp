/*
 * Holds one process-wide map from path to template. Registering a path again replaces its
 * template.
 */
#include "core/TemplateLibrary.hpp"

#include <map>

namespace {

std::map<std::string, dr::Template, std::less<>>& Library() {
    static std::map<std::string, dr::Template, std::less<>> library;
    return library;
}

}  // namespace

void TemplateLibrary::Register(std::string path, dr::Template tmpl) {
    Library()[std::move(path)] = std::move(tmpl);
}

// The pointer goes into the map: later insertions leave it valid, Clear does not.
const dr::Template* TemplateLibrary::Find(std::string_view path) {
    auto it = Library().find(path);
    return it == Library().end() ? nullptr : &it->second;
}

void TemplateLibrary::Clear() {
    Library().clear();
}
