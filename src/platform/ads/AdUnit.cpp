#include "platform/ads/AdUnit.hpp"

#include "platform/ads/AdRuntime.hpp"

namespace dr {

void AdUnit::PostRaw(std::function<void()> call) {
    AdRuntime::Get().Post(std::move(call));
}

bool AdUnit::BeginLoad() {
    if (destroyed_ || loading_ || loaded_ || showing_) return false;
    loading_ = true;
    AdRuntime::Get().StartLoad(*this);
    return true;
}

bool AdUnit::BeginShow() {
    if (destroyed_ || !loaded_) return false;
    if (!AdRuntime::Get().StartShow(*this)) return false;
    // One advert, one showing: it has to be loaded again (or replaced) for the next.
    loaded_ = false;
    showing_ = true;
    return true;
}

}  // namespace dr
