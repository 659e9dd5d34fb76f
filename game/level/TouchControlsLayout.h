#pragma once
// The level's touch controls and HUD as the player set them up, applied live: left-handed mirrors
// the joystick, its touch area and the buttons across the screen's middle (so the free half that
// aims and fires changes sides too); the button scale sizes the buttons and the joystick, never
// below MIN_TOUCH_DP density-independent pixels; the opacity fades them; the HUD scale sizes the HUD.
// Sits anywhere under the level's canvas.

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
class RectTransform;
}

class TouchControlsLayout : public Engine::Component {
    ROLLFIRE_COMPONENT(TouchControlsLayout)
public:
    // About 9 mm: the smallest target a thumb hits reliably.
    static constexpr float MIN_TOUCH_DP = 48.0f;

    static void Register();

    // Buttons and the joystick: mirrored, scaled, faded. Touch areas: mirrored only. HUD pieces
    // (anchored at the top with the pivot there): scaled.
    std::vector<Engine::Ref<Engine::RectTransform>> controls;
    std::vector<Engine::Ref<Engine::RectTransform>> areas;
    std::vector<Engine::Ref<Engine::RectTransform>> hud;

    // Reapplies the settings now (a settings change does it by itself).
    void Apply();

    void OnCreate() override;
    void OnUpdate() override;
    // Also when a world is torn down without destroy hooks: the settings event outlives every scene.
    ~TouchControlsLayout() override;

private:
    enum class Kind { Control, Area, Hud };
    struct Base {
        Engine::Ref<Engine::RectTransform> rect;
        Engine::Vector2 anchorMin, anchorMax, pivot, position;
        Kind kind;
    };

    void Place(const Base& base) const;
    float CanvasScale() const;

    std::vector<Base> bases;
    Engine::SubscriptionId subscription = 0;
    float appliedCanvasScale = 0.0f;
};
