#include "platform/core/Component.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/World.hpp"

namespace dr {

const std::string& Component::name() const {
    return gameObject_->name;
}
const std::string& Component::tag() const {
    return gameObject_->tag;
}
bool Component::CompareTag(std::string_view t) const {
    return gameObject_->tag == t;
}
void Component::Update() {
    SkipMoment(World::kSkipUpdate);
}
void Component::LateUpdate() {
    SkipMoment(World::kSkipLateUpdate);
}
void Component::FixedUpdate() {
    SkipMoment(World::kSkipFixedUpdate);
}

void Component::OnBecameVisible() {
    hears_ &= static_cast<std::uint8_t>(~1u);
}
void Component::OnBecameInvisible() {
    hears_ &= static_cast<std::uint8_t>(~2u);
}

void Component::SkipMoment(std::uint8_t moment) {
    skips_ |= moment;
    World::Get().SkipLive(this, moment);
}

bool Component::isActiveAndEnabled() const {
    return gameObject_ && gameObject_->activeInHierarchy() && enabled();
}

}  // namespace dr
