#pragma once
// Named layers (0..31) shared by physics and rendering, and masks over them.
#include <cstdint>
#include <string>
#include <string_view>

namespace dr {

class Layers {
  public:
    static constexpr int kCount = 32;
    // "" when the layer has no name.
    static const std::string& Name(int layer);
    static void Define(int layer, std::string name);
    // -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    // Mask of the named layers; unknown names add nothing.
    static std::uint32_t GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace dr
