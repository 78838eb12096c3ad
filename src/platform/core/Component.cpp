/*
 * Answers a component's questions from its GameObject, a type the header only forward-declares.
 */
#include "platform/core/Component.hpp"

#include "platform/core/GameObject.hpp"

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
bool Component::isActiveAndEnabled() const {
    // The null test comes first, so an unattached component reports false.
    return gameObject_ && gameObject_->activeInHierarchy() && enabled();
}

}  // namespace dr
