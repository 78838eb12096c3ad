#pragma once
// Applies the input events of a frame before anything else runs in it.
#include "platform/core/World.hpp"

namespace dr {

class InputSystem final : public WorldSystem {
  public:
    static constexpr int kOrder = -200;
    // Creates the system and adds it to the world the first time it is asked for.
    static InputSystem& Ensure();

    int Order() const override { return kOrder; }
    void BeginFrame() override;
    void Reset() override;
};

}  // namespace dr
