/*
 * Awake fetches the rectangle for its side effect: Of adds a RectTransform when there is none.
 */
#include "platform/ui/Graphic.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/ui/RectTransform.hpp"

namespace dr {

void Graphic::Awake() {
    RectTransform::Of(gameObject());
}

RectTransform& Graphic::rectTransform() {
    return RectTransform::Of(gameObject());
}

}  // namespace dr
