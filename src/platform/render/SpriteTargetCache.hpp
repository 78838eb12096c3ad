#pragma once
// Remembers which SpriteRenderer a handle led to, so a reader that looks every frame skips the
// registry lookup. Only a renderer on the reader's own object is kept: while the handle is
// unchanged and that object's components are as they were (removing one changes the object's
// component stamp), the renderer is alive and still the one the handle names.
#include <bit>
#include <cstdint>

#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace dr {

class SpriteTargetCache {
  public:
    // The renderer `handle` leads to, or null when it has to be looked up again.
    SpriteRenderer* Find(const Ref<SpriteRenderer>& handle, const GameObject& owner) const {
        if (renderer_ && key_ == Key(handle) && stamp_ == owner.componentStamp()) return renderer_;
        return nullptr;
    }

    // Notes what `handle` leads to now.
    void Remember(const Ref<SpriteRenderer>& handle, SpriteRenderer* renderer,
                  const GameObject& owner) {
        renderer_ = renderer && &renderer->gameObject() == &owner ? renderer : nullptr;
        key_ = Key(handle);
        stamp_ = owner.componentStamp();
    }

  private:
    // A handle is two integers naming a slot and its generation.
    static std::uint64_t Key(const Ref<SpriteRenderer>& handle) {
        return std::bit_cast<std::uint64_t>(handle);
    }

    SpriteRenderer* renderer_ = nullptr;
    std::uint64_t key_ = 0;
    std::uint32_t stamp_ = 0;
};

}  // namespace dr
