#pragma once
// The world runs the frame loop: clocks, fixed steps, lifecycle moments, routines, systems
// (physics, tweens, rendering hook in through WorldSystem) and deferred destruction.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/GameObject.hpp"
#include "platform/core/Scheduler.hpp"
#include "platform/core/Template.hpp"

namespace dr {

// An engine subsystem that takes part in the frame. Lower order runs first in each phase.
class WorldSystem {
  public:
    virtual ~WorldSystem() = default;
    virtual int Order() const { return 0; }
    // First thing in a frame, before the clocks advance: input, pointer events.
    virtual void BeginFrame() {}
    // Once per fixed step, after the components' FixedUpdate.
    virtual void FixedStep(float /*dt*/) {}
    // After the routines of the frame (tweens).
    virtual void AfterRoutines() {}
    // After LateUpdate: rendering, visibility.
    virtual void Render() {}
    // After the end-of-frame routines.
    virtual void EndOfFrame() {}
    // The world is being reset (tests) or a scene is unloading.
    virtual void Reset() {}
};

class World {
  public:
    static World& Get();

    // Runs one frame with the given real (unscaled) duration in seconds.
    void Frame(float unscaledDelta);
    bool InFrame() const { return inFrame_; }

    // Destroys every object and clears routines, clocks and systems' state (tests, shutdown).
    void Reset();

    void AddSystem(WorldSystem* system);
    void RemoveSystem(WorldSystem* system);

    GameObject* Instantiate(const Template& t);
    GameObject* Instantiate(const Template& t, glm::vec3 position, glm::quat rotation,
                            Transform* parent = nullptr);
    GameObject* Instantiate(const Template& t, Transform* parent, bool worldPositionStays = false);

    // Deferred to the end of the frame (immediately when called outside a frame is NOT done:
    // it still waits for the next frame's end, as game code expects).
    void Destroy(GameObject* go, float delay = 0.f);
    void Destroy(Component* component);
    void DestroyImmediate(GameObject* go);
    void DestroyImmediate(Component* component);
    void FlushDestroyed();

    // Template and scene builds: components wake when the outermost build ends.
    void BeginBuild();
    void EndBuild();

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Transform* root : roots_) {
            if (auto* t = root->gameObject().GetComponentInChildren<T>(includeInactive)) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Transform* root : roots_) {
            root->gameObject().GetComponentsInChildren(out, includeInactive);
        }
        return out;
    }
    GameObject* Find(std::string_view name) const;

    const std::vector<Transform*>& RootTransforms() const { return roots_; }
    std::size_t ObjectCount() const { return objectCount_; }
    // Changes whenever an object becomes active or inactive, gains a component or is destroyed
    // (or queued for it): what a reader found in the scene still holds while this stays the same.
    std::uint64_t StructureVersion() const { return structureVersion_; }
    Scheduler& Routines() { return scheduler_; }

    // Unloads every root object that is not persistent (scene change).
    void UnloadNonPersistent();

  private:
    friend class GameObject;
    friend class Transform;
    friend class Component;
    friend class Behaviour;
    World();

    // Per-frame moments a component does not need.
    static constexpr std::uint8_t kSkipFixedUpdate = Component::kSkipFixedUpdate;
    static constexpr std::uint8_t kSkipUpdate = Component::kSkipUpdate;
    static constexpr std::uint8_t kSkipLateUpdate = Component::kSkipLateUpdate;
    // In live entries only: enabled but its Start has not run yet.
    static constexpr std::uint8_t kNotStarted = 8;
    // Calls a per-frame moment on the live components that need it, in list order; components
    // enabled during the pass wait for the next one.
    template <class F>
    void RunMoment(std::uint8_t skip, const char* moment, F&& call);

    void AddRoot(GameObject* go);
    void RemoveRoot(GameObject* go);
    void Register(GameObject* go);
    void AttachComponent(GameObject& go, Component* c);
    void Wake(Component* c);
    void EnableComponent(Component* c);
    // objectDeactivated: the object went inactive, which also ends its routines.
    void DisableComponent(Component* c, bool objectDeactivated = false);
    void ActivateBuilt(GameObject& go);
    void DestroyNow(GameObject* go);
    void DestroyComponentNow(Component* c);
    void RunFixedSteps();
    void RunStarts();

    std::vector<Transform*> roots_;
    struct LiveEntry {
        Component* component;  // null: tombstone
        std::uint8_t skips;    // moments it does not need, read without touching the component
    };
    std::vector<LiveEntry> live_;  // enabled components on active objects
    // Emptied entries not yet compacted away: compacting renumbers every component after the
    // first gap, so it waits until enough gaps make the passes slower than that.
    std::size_t tombstones_ = 0;
    static constexpr std::size_t kCompactAfter = 64;
    void Tombstone(Component* c);
    // Per moment (FixedUpdate, Update, LateUpdate), the indices into live_ of the entries that
    // may need it, in live_ order: most components need none, and a pass should not walk them.
    // Rebuilt when live_ is compacted.
    std::vector<std::uint32_t> momentLists_[3];
    static int MomentList(std::uint8_t moment) {
        return moment == kSkipFixedUpdate ? 0 : moment == kSkipUpdate ? 1 : 2;
    }
    void AddToMomentLists(std::size_t index, std::uint8_t skips);
    std::vector<WorldSystem*> systems_;
    Scheduler scheduler_;
    struct PendingDestroy {
        Ref<GameObject> object;
        Ref<Component> component;
        double time = 0;
    };
    std::vector<PendingDestroy> pendingDestroy_;
    std::vector<PendingDestroy> dueScratch_;  // FlushDestroyed's, kept for its room
    std::vector<GameObject*> destroyOrder_;   // DestroyNow's, kept for its room
    std::vector<Ref<GameObject>> built_;
    std::vector<Ref<Component>> builtComponents_;
    std::vector<Ref<Component>> startQueue_;
    int buildDepth_ = 0;
    bool inFrame_ = false;
    double fixedAccumulator_ = 0;
    std::size_t objectCount_ = 0;
    std::uint64_t structureVersion_ = 1;
    void StructureChanged() { ++structureVersion_; }
};

}  // namespace dr
