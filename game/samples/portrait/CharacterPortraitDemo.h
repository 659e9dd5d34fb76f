#pragma once
// The "CharacterPortrait" scene: a hero walks the room (a patrol of its own, or WASD and the joystick) and a window
// shows a live close-up of it. The close-up is a second camera that follows the hero and draws into
// the viewport under the window's open frame (cameras draw in depth order, the canvases after
// them), so no texture render target is needed. The window can be dragged; P or its button shows or
// hides it.

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/CameraView.h"
#include "engine/scene/Component.h"
#include "game/samples/windows/DraggableWindow.h"

class Character_Base;

namespace Engine {
class Camera;
}

namespace KitDemos {

class CharacterPortraitDemo : public Engine::Component {
    ROLLFIRE_COMPONENT(CharacterPortraitDemo)
public:
    static constexpr float SPEED = 20.0f;
    static constexpr float PORTRAIT_SIZE = 3.5f;  // half the world height the portrait shows: head and shoulders
    static constexpr float PORTRAIT_RAISE = 2.0f;  // from the hero's position up to the portrait's centre
    // The frame's open centre, as parts of the window's rectangle from its lower left.
    static constexpr Engine::Vector2 OPENING_MIN{23.0f / 400.0f, 23.0f / 460.0f};
    static constexpr Engine::Vector2 OPENING_MAX{377.0f / 400.0f, 377.0f / 460.0f};

    // The viewport (parts of the screen) of the opening of a window whose screen rectangle runs from
    // `windowMin` to `windowMax` pixels on a screen of `screen` pixels, clipped to the screen.
    static Engine::ViewportRect Opening(Engine::Vector2 windowMin, Engine::Vector2 windowMax, Engine::Vector2 screen);

    void OnCreate() override;
    void OnUpdate() override;

    void Toggle();
    bool Shown() const;
    const Engine::Camera& PortraitCamera() const { return *portrait; }
    const Character_Base& Hero() const { return *hero; }

    void WriteReport(nlohmann::json& out) const override;
    static void Register();

private:
    void Walk();
    void FollowWindow();

    Character_Base* hero = nullptr;
    Engine::Camera* portrait = nullptr;
    DraggableWindow* window = nullptr;
    WindowStack stack;
    int patrolPoint = 0;
};

}  // namespace KitDemos
