/*
 * Keeps a table of 32 layer names, filled with defaults on first use, and translates between
 * names, indices and bit masks. Out-of-range indices read as an empty name and are ignored when
 * defining.
 */
#include "platform/core/Layers.hpp"

#include <array>

namespace dr {
namespace {

std::array<std::string, Layers::kCount>& Names() {
    static std::array<std::string, Layers::kCount> names = [] {
        std::array<std::string, Layers::kCount> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}

}  // namespace

const std::string& Layers::Name(int layer) {
    static const std::string empty;
    return layer >= 0 && layer < kCount ? Names()[static_cast<std::size_t>(layer)] : empty;
}

void Layers::Define(int layer, std::string name) {
    if (layer >= 0 && layer < kCount) Names()[static_cast<std::size_t>(layer)] = std::move(name);
}

int Layers::NameToLayer(std::string_view name) {
    for (int i = 0; i < kCount; ++i) {
        // Unnamed layers hold empty strings, so without this check an empty query would match the
        // first of them. With duplicate names the lowest index wins.
        if (!name.empty() && Names()[static_cast<std::size_t>(i)] == name) return i;
    }
    return -1;
}

std::uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
    std::uint32_t mask = 0;
    for (auto n : names) {
        const int l = NameToLayer(n);
        // "Water" and "UI" give bits 4 and 5, a mask of 48.
        if (l >= 0) mask |= 1u << l;
    }
    return mask;
}

}  // namespace dr
