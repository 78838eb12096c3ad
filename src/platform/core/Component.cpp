/*
 * Lets components stop receiving calls for handlers they don't override: the base version of a
 * handler runs once and records that it was reached. For per-frame moments the record is a bit in
 * skips_, also passed to the World. For visibility it is kept per instance in hears_ and per
 * concrete class in a static list, with a version counter that moves on each new finding.
 */
#include "platform/core/Component.hpp"

#include <typeindex>
#include <typeinfo>
#include <vector>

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

namespace {

// Classes whose base visibility handlers have run, with the handlers they leave as they are.
struct DeafClass {
    std::type_index type;
    std::uint8_t bits;
};
std::vector<DeafClass>& DeafClasses() {
    static std::vector<DeafClass> list;
    return list;
}
std::uint32_t g_deafVersion = 0;

std::uint8_t DeafBitsOf(std::type_index type) {
    for (const DeafClass& d : DeafClasses()) {
        if (d.type == type) return d.bits;
    }
    return 0;
}

}  // namespace

// typeid(*this) yields the concrete class, so one instance's finding covers its siblings. Clearing
// bit 1 and then bit 2 takes hears_ from 3 to 2 to 0; repeat calls return early.
void Component::NoteDeaf(std::uint8_t bit) {
    if (!(hears_ & bit)) return;
    hears_ &= static_cast<std::uint8_t>(~bit);
    const std::type_index type(typeid(*this));
    auto& list = DeafClasses();
    for (DeafClass& d : list) {
        if (d.type != type) continue;
        if (!(d.bits & bit)) {
            d.bits |= bit;
            ++g_deafVersion;
        }
        return;
    }
    list.push_back({type, bit});
    ++g_deafVersion;
}

void Component::OnBecameVisible() {
    NoteDeaf(1);
}
void Component::OnBecameInvisible() {
    NoteDeaf(2);
}

// The value 3 means both bits are noted, so a fresh instance of a known class is deaf before its
// own handlers run.
bool Component::DeafToVisibility() const {
    return hears_ == 0 || DeafBitsOf(std::type_index(typeid(*this))) == 3;
}

std::uint32_t Component::DeafClassesVersion() {
    return g_deafVersion;
}

void Component::SkipMoment(std::uint8_t moment) {
    skips_ |= moment;
    World::Get().SkipLive(this, moment);
}

// gameObject_ is null until the component is attached.
bool Component::isActiveAndEnabled() const {
    return gameObject_ && gameObject_->activeInHierarchy() && enabled();
}

}  // namespace dr
