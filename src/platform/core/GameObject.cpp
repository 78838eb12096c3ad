/*
 * Builds scene objects and keeps each one's effective active flag in step with its own flag and
 * its ancestors'. An object starts with a Transform as its first component; others join through
 * Attach, which hands them to the World. A change of state walks down the hierarchy, and since the
 * callbacks it runs may change the same objects, the flag is read again along the way.
 */
#include "platform/core/GameObject.hpp"

#include "platform/core/World.hpp"

namespace dr {

GameObject::GameObject(std::string n) : name(std::move(n)) {
    // Wired by hand instead of through Attach, so the World is not told of it and the stamp does
    // not move.
    auto t = std::unique_ptr<Transform>(new Transform());
    transform_ = t.get();
    t->gameObject_ = this;
    t->transform_ = t.get();
    t->awoken_ = true;
    t->started_ = true;
    t->skips_ = Component::kSkipAll;  // placement only, no per-frame moments
    components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name) {
    auto* go = new GameObject(std::move(name));
    World::Get().Register(go);
    return go;
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    GameObject* go = Create(std::move(name));
    if (parent) go->transform().SetParent(parent, false);
    return go;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->gameObject_ = this;
    c->transform_ = transform_;
    components_.push_back(std::move(component));
    BumpComponentStamp();
    World::Get().AttachComponent(*this, c);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = transform_->parent();
    PropagateActive(parent ? parent->gameObject().activeInHierarchy_ : true);
}

void GameObject::PropagateActive(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    // An unchanged object ends the walk: its descendants depend on it only through this flag. An
    // inactive child under a reactivated parent stops here.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    World& world = World::Get();
    world.StructureChanged();
    // During a build only the flags change, here and in the children; no component callback runs
    // yet.
    if (!awaitingBuild_) {
        // Index loops: a callback may add components.
        for (std::size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i].get();
            if (c->destroyPending_) continue;
            if (now) {
                world.Wake(c);
                if (!activeInHierarchy_) return;  // Awake deactivated us
                if (c->enabled()) world.EnableComponent(c);
            } else {
                world.DisableComponent(c, true);
            }
            // The nested call that flipped the state has already dealt with the remaining
            // components and the children.
            if (activeInHierarchy_ != now) return;  // a callback flipped us back
        }
    }
    // Copy: callbacks may re-parent children.
    for (std::size_t i = 0; i < transform_->children().size(); ++i) {
        transform_->children()[i]->gameObject().PropagateActive(activeInHierarchy_);
    }
}

void GameObject::DontDestroyOnLoad() {
    transform_->root()->gameObject().persistent_ = true;
}

bool GameObject::persistent() const {
    return const_cast<Transform*>(transform_)->root()->gameObject().persistent_;
}

}  // namespace dr
