#pragma once
// Group settings for an object and everything below it: opacity (multiplied down the hierarchy),
// whether its buttons react, and whether its graphics catch pointer presses at all.

#include "engine/scene/Component.h"

namespace Engine {

class CanvasGroup : public Component {
    ROLLFIRE_COMPONENT(CanvasGroup)
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    // True when no enabled group on the component's object or above it makes it non-interactable,
    // and the component itself is enabled on an active object.
    static bool Reacts(const Component& component);
};

}  // namespace Engine
