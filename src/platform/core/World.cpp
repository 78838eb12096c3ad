/*
 * Owns the frame loop and the life of objects and components: waking, enabling, starting, the
 * per-frame calls, and destruction. Enabled components sit in live_, and momentLists_ holds, for
 * each update moment, the live_ indices of those that take part. Disabling empties a slot without
 * moving the others, so indices stay valid until Frame compacts at its end. Objects made between
 * BeginBuild and EndBuild are held back until the outermost build closes, and Destroy only queues
 * work for FlushDestroyed. Component callbacks may change all these lists, so the loops reread
 * them or work on copies.
 */
#include "platform/core/World.hpp"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/core/Behaviour.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/core/Time.hpp"
#include "platform/services/Log.hpp"

namespace dr {
namespace {

// A throwing component must not take the frame down with it.
template <class F>
void Guarded(Component* c, const char* moment, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error(std::string(moment) + " of " + c->name() + " failed: " + e.what());
    } catch (...) {
        Log::Error(std::string(moment) + " of " + c->name() + " failed");
    }
}

}  // namespace

World& World::Get() {
    static World world;
    return world;
}

World::World() {
    roots_.reserve(256);
    live_.reserve(1024);
    pendingDestroy_.reserve(64);
    dueScratch_.reserve(64);
    destroyOrder_.reserve(64);
    for (auto& list : momentLists_)
        list.reserve(1024);
}

void World::AddSystem(WorldSystem* system) {
    if (std::find(systems_.begin(), systems_.end(), system) != systems_.end()) return;
    systems_.push_back(system);
    // The stable sort keeps systems of equal Order in the sequence they were added.
    std::stable_sort(systems_.begin(), systems_.end(),
                     [](WorldSystem* a, WorldSystem* b) { return a->Order() < b->Order(); });
}

void World::AddRoot(GameObject* go) {
    roots_.push_back(&go->transform());
}

void World::RemoveRoot(GameObject* go) {
    auto it = std::find(roots_.begin(), roots_.end(), &go->transform());
    if (it != roots_.end()) roots_.erase(it);
}

// A new object starts as a root, and SetParent moves it out of the root list later. Inside a build
// it is also marked as waiting, which keeps its components from waking half configured.
void World::Register(GameObject* go) {
    StructureChanged();
    ++objectCount_;
    AddRoot(go);
    if (buildDepth_ > 0) {
        go->awaitingBuild_ = true;
        built_.push_back(go);
    }
}

void World::AttachComponent(GameObject& go, Component* c) {
    StructureChanged();
    if (go.awaitingBuild_) return;  // woken with its object when the build ends
    if (buildDepth_ > 0) {
        builtComponents_.push_back(c);
        return;
    }
    if (!go.activeInHierarchy()) return;
    Wake(c);
    // Awake may have disabled the component or deactivated its object, so both are checked again.
    if (c->enabled() && go.activeInHierarchy()) EnableComponent(c);
}

void World::Wake(Component* c) {
    if (c->awoken_) return;
    // Set before the call, so Awake runs once even if it throws or leads back here.
    c->awoken_ = true;
    Guarded(c, "Awake", [&] { c->Awake(); });
}

void World::EnableComponent(Component* c) {
    // An index of -1 means the component is not live; the test makes a second enable harmless and
    // keeps one that is being destroyed from coming back.
    if (c->liveIndex_ >= 0 || c->destroyPending_) return;
    c->liveIndex_ = static_cast<int>(live_.size());
    live_.push_back({c, static_cast<std::uint8_t>(c->skips_ | (c->started_ ? 0 : kNotStarted))});
    AddToMomentLists(live_.size() - 1, c->skips_);
    // Disabling and enabling again before Start queues the component twice; RunStarts drops the
    // second entry through started_.
    if (!c->started_) startQueue_.push_back(c);
    Guarded(c, "OnEnable", [&] { c->OnEnable(); });
}

void World::DisableComponent(Component* c, bool objectDeactivated) {
    // Deactivating the object stops routines but leaves delayed calls pending. This comes before
    // the live check, so the routines of an already disabled behaviour stop too.
    if (objectDeactivated && c->isBehaviour_) {
        scheduler_.StopAllOf(static_cast<Behaviour*>(c), true, false);
    }
    if (c->liveIndex_ < 0) return;
    // The slot goes first, so a disable made from inside OnDisable ends at the check above.
    Tombstone(c);
    Guarded(c, "OnDisable", [&] { c->OnDisable(); });
}

void World::BeginBuild() {
    ++buildDepth_;
}

void World::EndBuild() {
    // Only the outermost build wakes objects. The placing Instantiate opens depth 1 and the plain
    // one inside it depth 2; closing the inner returns to 1 and wakes nothing, so Awake already
    // sees the final parent and position.
    if (buildDepth_ == 0 || --buildDepth_ > 0) return;
    // Swap out: waking may start another build.
    auto built = std::move(built_);
    auto components = std::move(builtComponents_);
    built_.clear();
    builtComponents_.clear();
    for (auto& ref : built) {
        GameObject* go = ref.Get();
        // Skips objects destroyed in the meantime and those already woken through an ancestor.
        if (!go || !go->awaitingBuild_) continue;
        // Start at the top-most object still waiting, so parents wake before children.
        GameObject* top = go;
        for (Transform* p = top->transform().parent(); p && p->gameObject().awaitingBuild_;
             p = p->parent()) {
            top = &p->gameObject();
        }
        ActivateBuilt(*top);
    }
    // These were attached during the build to objects that existed before it, so no waiting object
    // wakes them.
    for (auto& ref : components) {
        Component* c = ref.Get();
        if (!c || !c->gameObject().activeInHierarchy() || c->gameObject().awaitingBuild_) continue;
        Wake(c);
        if (c->enabled() && c->gameObject().activeInHierarchy()) EnableComponent(c);
    }
}

void World::ActivateBuilt(GameObject& go) {
    // Cleared first, so a component attached from an Awake below takes the normal path in
    // AttachComponent. If the loop then reaches it too, Wake and EnableComponent return at once.
    go.awaitingBuild_ = false;
    if (go.activeInHierarchy()) {
        // By index with the size reread, since Awake and OnEnable may add components and move the
        // array.
        for (std::size_t i = 0; i < go.components_.size(); ++i) {
            Component* c = go.components_[i].get();
            Wake(c);
            if (c->enabled() && go.activeInHierarchy()) EnableComponent(c);
        }
    }
    for (std::size_t i = 0; i < go.transform().children().size(); ++i) {
        GameObject& child = go.transform().children()[i]->gameObject();
        if (child.awaitingBuild_) ActivateBuilt(child);
    }
}

GameObject* World::Instantiate(const Template& t) {
    BeginBuild();
    GameObject* root = GameObject::Create(t.name);
    if (t.build) {
        // A builder that throws a standard exception still gets its EndBuild, and the caller
        // receives the object as far as it was built.
        try {
            t.build(*root);
        } catch (const std::exception& e) {
            Log::Error("building " + t.name + " failed: " + e.what());
        }
    }
    EndBuild();
    return root;
}

GameObject* World::Instantiate(const Template& t, glm::vec3 position, glm::quat rotation,
                               Transform* parent) {
    BeginBuild();
    GameObject* root = Instantiate(t);
    // Keeping the world placement would be wasted work here, as position and rotation are set in
    // world coordinates right after.
    if (parent) root->transform().SetParent(parent, false);
    root->transform().position(position);
    root->transform().rotation(rotation);
    EndBuild();
    return root;
}

GameObject* World::Instantiate(const Template& t, Transform* parent, bool worldPositionStays) {
    BeginBuild();
    GameObject* root = Instantiate(t);
    if (parent) root->transform().SetParent(parent, worldPositionStays);
    EndBuild();
    return root;
}

void World::Destroy(GameObject* go, float delay) {
    if (!go) return;
    StructureChanged();
    // The due time is in game time: a delay of 0.5 asked for at 10 is met by the first flush at
    // 10.5 or later, and a time scale of 0 holds it back. A negative delay counts as 0.
    pendingDestroy_.push_back({go, nullptr, Time::TimeExact() + std::max(0.f, delay)});
}

void World::Destroy(Component* component) {
    if (!component || dynamic_cast<Transform*>(component)) return;
    StructureChanged();
    pendingDestroy_.push_back({nullptr, component, Time::TimeExact()});
}

void World::DestroyImmediate(GameObject* go) {
    if (go) DestroyNow(go);
}

void World::DestroyImmediate(Component* component) {
    if (component && !dynamic_cast<Transform*>(component)) DestroyComponentNow(component);
}

void World::DestroyNow(GameObject* go) {
    if (go->destroyPending_) return;
    StructureChanged();
    // Marked before any callback runs, so destroying the same object again from OnDisable or
    // OnDestroy returns at once.
    go->destroyPending_ = true;
    // Disable moments first, as when deactivated.
    if (go->activeInHierarchy_) {
        go->activeSelf_ = false;
        go->RefreshActiveInHierarchy();
    }
    // Destroy moments, then free, depth-first. The list's room is kept between calls (a call
    // made from an OnDestroy below finds it taken and starts an empty one).
    std::vector<GameObject*> order = std::move(destroyOrder_);
    order.clear();
    order.push_back(go);
    // The list grows while it is walked, level by level: a root R with children A and B, and C
    // under A, gives R, A, B, C. Callbacks run in that order and memory is freed in reverse.
    for (std::size_t i = 0; i < order.size(); ++i) {
        for (Transform* child : order[i]->transform().children()) {
            child->gameObject().destroyPending_ = true;
            order.push_back(&child->gameObject());
        }
    }
    for (GameObject* o : order) {
        for (auto& c : o->components_) {
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) scheduler_.StopAllOf(b, true, true);
            // A component that never woke gets no OnDestroy.
            if (c->awoken_ && !c->destroyPending_) {
                c->destroyPending_ = true;
                Guarded(c.get(), "OnDestroy", [&] { c->OnDestroy(); });
            }
            c->destroyPending_ = true;
            // A slot still held must be emptied before the memory goes, because RunMoment calls
            // through whatever live_ holds.
            if (c->liveIndex_ >= 0) Tombstone(c.get());
        }
    }
    // Only the top object is unlinked; its descendants go with it.
    if (Transform* parent = go->transform().parent()) {
        auto& siblings = parent->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), &go->transform()));
    } else {
        RemoveRoot(go);
    }
    // Children first so no object outlives its parent's memory.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        --objectCount_;
        delete *it;
    }
    order.clear();
    destroyOrder_ = std::move(order);
}

void World::DestroyComponentNow(Component* c) {
    if (c->destroyPending_) return;
    StructureChanged();
    GameObject& go = c->gameObject();
    if (auto* b = dynamic_cast<Behaviour*>(c)) scheduler_.StopAllOf(b, true, true);
    // Must come before destroyPending_ is set, so OnDisable runs while the component is not yet
    // marked as going.
    if (c->liveIndex_ >= 0) DisableComponent(c);
    c->destroyPending_ = true;
    if (c->awoken_) Guarded(c, "OnDestroy", [&] { c->OnDestroy(); });
    auto& list = go.components_;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == c) {
            // c must not be used after this.
            list.erase(it);
            go.BumpComponentStamp();
            break;
        }
    }
}

void World::FlushDestroyed() {
    if (pendingDestroy_.empty()) return;
    const double now = Time::TimeExact();
    // Entries not yet due move to the front and due ones to the back. The partition is not stable,
    // so objects due together may go in another order than they were queued.
    auto keep = std::partition(pendingDestroy_.begin(), pendingDestroy_.end(),
                               [now](const PendingDestroy& p) { return p.time > now; });
    if (keep == pendingDestroy_.end()) return;
    // Destroying may queue more; take the due ones out first, into a list whose room is kept
    // from one flush to the next.
    std::vector<PendingDestroy> due = std::move(dueScratch_);
    // As much room as the queue has, so only a new peak of the queue itself costs memory.
    if (due.capacity() < pendingDestroy_.capacity()) due.reserve(pendingDestroy_.capacity());
    due.assign(std::make_move_iterator(keep), std::make_move_iterator(pendingDestroy_.end()));
    pendingDestroy_.erase(keep, pendingDestroy_.end());
    for (auto& p : due) {
        // Each entry names an object or a component; the reference is null if an earlier
        // destruction in this pass already took it.
        if (GameObject* go = p.object.Get()) DestroyNow(go);
        if (Component* c = p.component.Get()) DestroyComponentNow(c);
    }
    due.clear();
    dueScratch_ = std::move(due);
}

GameObject* World::Find(std::string_view name) const {
    // Pushed in reverse so the first root, and below the first child, is popped first: with X
    // under A and B beside A, the visit goes A, X, B. An inactive object hides its whole subtree.
    std::vector<const Transform*> stack(roots_.rbegin(), roots_.rend());
    while (!stack.empty()) {
        const Transform* t = stack.back();
        stack.pop_back();
        const GameObject& go = t->gameObject();
        if (!go.activeInHierarchy()) continue;
        if (go.name == name) return const_cast<GameObject*>(&go);
        for (auto it = t->children().rbegin(); it != t->children().rend(); ++it) {
            stack.push_back(*it);
        }
    }
    return nullptr;
}

void World::UnloadNonPersistent() {
    std::vector<GameObject*> doomed;
    for (Transform* root : roots_) {
        if (!root->gameObject().persistent_) doomed.push_back(&root->gameObject());
    }
    // Copied out because destruction edits roots_, and held as references because an OnDestroy may
    // destroy another object of the list.
    std::vector<Ref<GameObject>> refs(doomed.begin(), doomed.end());
    for (auto& ref : refs) {
        if (GameObject* go = ref.Get()) DestroyNow(go);
    }
}

void World::RunStarts() {
    if (startQueue_.empty()) return;
    // Components enabled by a Start get theirs in the same pass.
    for (std::size_t i = 0; i < startQueue_.size(); ++i) {
        Component* c = startQueue_[i].Get();
        // A component disabled before its Start is passed over; enabling it later queues it again,
        // as started_ is still false.
        if (!c || c->started_ || c->liveIndex_ < 0) continue;
        c->started_ = true;
        std::uint8_t& skips = live_[static_cast<std::size_t>(c->liveIndex_)].skips;
        // Done before Start runs, since a component enabled from there can grow live_ and leave
        // this reference dangling.
        skips = static_cast<std::uint8_t>(skips & ~kNotStarted);
        Guarded(c, "Start", [&] { c->Start(); });
    }
    startQueue_.clear();
}

void World::Tombstone(Component* c) {
    live_[static_cast<std::size_t>(c->liveIndex_)].component = nullptr;
    c->liveIndex_ = -1;
    ++tombstones_;
}

void World::AddToMomentLists(std::size_t index, std::uint8_t skips) {
    const auto i = static_cast<std::uint32_t>(index);
    // The list numbers must agree with MomentList. Indices are appended in rising order, so each
    // moment visits components in the order of live_.
    if (!(skips & kSkipFixedUpdate)) momentLists_[0].push_back(i);
    if (!(skips & kSkipUpdate)) momentLists_[1].push_back(i);
    if (!(skips & kSkipLateUpdate)) momentLists_[2].push_back(i);
}

template <class F>
void World::RunMoment(std::uint8_t skip, const char* moment, F&& call) {
    // Entries added during the pass land after n: those components wait for the next pass.
    const std::vector<std::uint32_t>& list = momentLists_[MomentList(skip)];
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        // A copy, because the call may grow live_. The slot is read at its turn, so a component
        // disabled earlier in the pass is skipped. kNotStarted holds back one enabled during
        // Update: it gets no LateUpdate until RunStarts has reached it in the next frame.
        const LiveEntry e = live_[list[i]];
        if (!e.component || (e.skips & (skip | kNotStarted))) continue;
        Component* c = e.component;
        Guarded(c, moment, [&] { call(c); });
    }
}

void World::RunFixedSteps() {
    auto& t = Time::S();
    fixedAccumulator_ += t.delta;
    // A small tolerance keeps 50 Hz steps exact under floating-point drift.
    while (fixedAccumulator_ >= Time::kFixedDelta - 1e-6) {
        fixedAccumulator_ -= Time::kFixedDelta;
        t.fixedTime += Time::kFixedDelta;
        t.inFixedStep = true;
        RunMoment(kSkipFixedUpdate, "FixedUpdate", [](Component* c) { c->FixedUpdate(); });
        for (WorldSystem* s : systems_)
            s->FixedStep(Time::kFixedDelta);
        t.inFixedStep = false;
    }
}

void World::Frame(float unscaledDelta) {
    inFrame_ = true;
    for (WorldSystem* s : systems_)
        s->BeginFrame();
    auto& t = Time::S();
    ++t.frame;
    t.unscaledDelta = std::max(0.f, unscaledDelta);
    t.unscaledTime += t.unscaledDelta;
    // Capped after scaling: a one-second hitch at scale 1 moves real time by 1 but game time by a
    // third.
    t.delta = std::min(t.unscaledDelta * t.scale, Time::kMaxDelta);
    t.time += t.delta;

    RunFixedSteps();
    RunStarts();
    RunMoment(kSkipUpdate, "Update", [](Component* c) { c->Update(); });
    scheduler_.RunDue();
    for (WorldSystem* s : systems_)
        s->AfterRoutines();
    RunMoment(kSkipLateUpdate, "LateUpdate", [](Component* c) { c->LateUpdate(); });
    for (WorldSystem* s : systems_)
        s->Render();
    scheduler_.RunEndOfFrame();
    for (WorldSystem* s : systems_)
        s->EndOfFrame();
    FlushDestroyed();
    SceneManager::ProcessPending();

    // Compacting, which rebuilds the lists, keeps the order of the live components.
    if (tombstones_ >= kCompactAfter) {
        for (auto& list : momentLists_)
            list.clear();
        std::size_t w = 0;
        // Runs when no pass is walking the lists, as indices change here. Slots A, empty, B, C
        // become A, B, C at 0, 1, 2; w never overtakes the entry being read, so copying in place
        // loses nothing.
        for (const LiveEntry& e : live_) {
            if (!e.component) continue;
            e.component->liveIndex_ = static_cast<int>(w);
            live_[w] = e;
            AddToMomentLists(w++, e.skips);
        }
        live_.resize(w);
        tombstones_ = 0;
    }
    scheduler_.Compact();
    inFrame_ = false;
}

void World::Reset() {
    for (WorldSystem* s : systems_)
        s->Reset();
    scheduler_.Clear();
    pendingDestroy_.clear();
    // Persistent objects go too, and the list is reread each time, so roots created by an
    // OnDestroy are also removed.
    while (!roots_.empty())
        DestroyNow(&roots_.back()->gameObject());
    live_.clear();
    for (auto& list : momentLists_)
        list.clear();
    tombstones_ = 0;
    startQueue_.clear();
    built_.clear();
    builtComponents_.clear();
    buildDepth_ = 0;
    fixedAccumulator_ = 0;
    Time::S() = Time::State{};
    SceneManager::Clear();
}

}  // namespace dr
