#pragma once
// Templates the game can load by path ("Effects/Explosion"), registered by the scene builders.
#include <string>
#include <string_view>

#include "platform/core/Template.hpp"

class TemplateLibrary {
  public:
    static void Register(std::string path, dr::Template tmpl);
    // Null when no template has that path.
    static const dr::Template* Find(std::string_view path);
    static void Clear();
};
