/*
 * Holds one program-wide list of layer names and values, searched in order by name. Define and
 * Reset raise a counter, which lets a caller that stored a value notice that it may be stale.
 */
#include "platform/render/SortingLayers.hpp"

#include <vector>

namespace dr {
namespace {

struct Layer {
    std::string name;
    int value;
};

std::vector<Layer>& L() {
    static std::vector<Layer> layers{{"Default", 0}};
    return layers;
}

unsigned g_generation = 1;

}  // namespace

void SortingLayers::Define(std::string_view name, int value) {
    // Raised even if the value turns out unchanged; that costs holders only a needless lookup.
    ++g_generation;
    for (Layer& l : L()) {
        if (l.name == name) {
            l.value = value;
            return;
        }
    }
    L().push_back({std::string(name), value});
}

int SortingLayers::Value(std::string_view name) {
    for (const Layer& l : L()) {
        if (l.name == name) return l.value;
    }
    return 0;
}

bool SortingLayers::Exists(std::string_view name) {
    for (const Layer& l : L()) {
        if (l.name == name) return true;
    }
    return false;
}

unsigned SortingLayers::Generation() {
    return g_generation;
}

void SortingLayers::Reset() {
    ++g_generation;
    L() = {{"Default", 0}};
}

}  // namespace dr
