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
};

}  // namespace Engine
