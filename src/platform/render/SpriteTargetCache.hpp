#pragma once
// Remembers which SpriteRenderer a handle led to, so a reader that looks every frame skips the
// registry lookup. Only a renderer on the reader's own object is kept: while the handle is
// unchanged and that object's components are as they were (removing one changes the object's
// component stamp), the renderer is alive and still the one the handle names.
#include <cstdint>

#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace dr {

class SpriteTargetCache {
  public:
    // The renderer `handle` leads to, or null when it has to be looked up again.
    SpriteRenderer* Find(const Ref<SpriteRenderer>& handle, const GameObject& owner) const {
        if (renderer_ && handle_.SameHandle(handle) && stamp_ == owner.componentStamp())
            return renderer_;
        return nullptr;
    }

    // Notes what `handle` leads to now.
    void Remember(const Ref<SpriteRenderer>& handle, SpriteRenderer* renderer,
                  const GameObject& owner) {
        renderer_ = renderer && &renderer->gameObject() == &owner ? renderer : nullptr;
        handle_ = handle;
        stamp_ = owner.componentStamp();
    }

  private:
    SpriteRenderer* renderer_ = nullptr;
    Ref<SpriteRenderer> handle_;
    std::uint32_t stamp_ = 0;
};

}  // namespace dr
