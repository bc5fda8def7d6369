/*
 * Resets an element to fill its parent, and takes screen points back into an element's space with
 * the last layout's transform.
 */
#include "engine/ui/RectTransform.h"

namespace engine {

void RectTransform::stretchToParent() {
    anchorMin = Vec2(0.0f);
    anchorMax = Vec2(1.0f);
    sizeDelta = Vec2(0.0f);
    anchoredPosition = Vec2(0.0f);
}

bool screenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screenPoint, Vec2& local) {
    Affine2 toLocal;
    // On false, local keeps what the caller had.
    if (rect.layoutFrame() < 0 || !rect.localToScreen().inverse(toLocal)) {
        return false;
    }
    local = toLocal.apply(screenPoint);
    return true;
}

}  // namespace engine
