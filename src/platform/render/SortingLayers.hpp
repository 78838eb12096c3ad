#pragma once
// Named sorting layers: renderers on a layer with a lower value are drawn first. "Default" has
// the value 0 and always exists.
#include <string>
#include <string_view>

namespace dr {

class SortingLayers {
  public:
    // Adds a layer (or moves an existing one) to the given value.
    static void Define(std::string_view name, int value);
    // The layer's value; 0 (the default layer) for an unknown name.
    static int Value(std::string_view name);
    static bool Exists(std::string_view name);
    // Changes whenever a layer is defined, so holders of a value know to look it up again.
    static unsigned Generation();
    // Back to just "Default" (tests).
    static void Reset();
};

}  // namespace dr
