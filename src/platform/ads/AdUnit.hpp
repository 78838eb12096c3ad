#pragma once
// What the interstitial and the rewarded advert objects share: a unit identifier and the
// load / show state that the stand-in runtime drives. Owned by the game through shared_ptr; the
// runtime only watches them, so an advert the game dropped simply never reports back.
#include <functional>
#include <memory>
#include <string>

namespace dr {

enum class AdKind { None, Interstitial, Rewarded };

class AdUnit : public std::enable_shared_from_this<AdUnit> {
  public:
    virtual ~AdUnit() = default;
    AdUnit(const AdUnit&) = delete;
    AdUnit& operator=(const AdUnit&) = delete;

    const std::string& unitId() const { return unitId_; }
    AdKind kind() const { return kind_; }
    bool IsLoaded() const { return loaded_ && !destroyed_; }
    bool IsLoading() const { return loading_ && !destroyed_; }
    bool destroyed() const { return destroyed_; }

  protected:
    AdUnit(AdKind kind, std::string unitId) : kind_(kind), unitId_(std::move(unitId)) {}

    // Starts a load in the runtime; false when one is running, the advert is ready or destroyed.
    bool BeginLoad();
    // Puts the advert on screen; false (and logged) when it cannot show now.
    bool BeginShow();
    // Queues a call for the end of the frame, made only if this advert is still alive then. The
    // advert is kept alive for the length of the call, so a handler may drop or destroy it.
    template <class Self, class F>
    void Post(F fn) {
        std::weak_ptr<AdUnit> weak = weak_from_this();
        PostRaw([weak, fn = std::move(fn)]() {
            std::shared_ptr<AdUnit> self = weak.lock();
            if (!self || self->destroyed_) return;
            fn(static_cast<Self&>(*self));
        });
    }

  private:
    friend class AdRuntime;
    static void PostRaw(std::function<void()> call);
    // The runtime's moments.
    virtual void LoadFinished(bool failed) = 0;
    virtual void RewardEarned() {}
    virtual void Closed() = 0;

    AdKind kind_;
    std::string unitId_;

  protected:
    bool loading_ = false;
    bool loaded_ = false;
    bool showing_ = false;
    bool destroyed_ = false;
};

}  // namespace dr
