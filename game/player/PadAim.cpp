/*
 * Turns the device used last into a world point to aim at, and records the direction in one
 * variable per scene. The pointer branch writes that variable too, so the stick carries on from
 * where the pointer aimed.
 */
#include "game/player/PadAim.h"

#include "engine/core/SceneState.h"
#include "engine/core/Vector2.h"
#include "engine/input/Input.h"
#include "game/kit/UtilsClass.h"

using Engine::Input;
using Engine::InputDevice;

namespace {

// The last direction aimed in, so that a stick at rest keeps it; it goes with the scene.
Engine::SceneLocal<Engine::Vector3> lastDirection;

}  // namespace

bool PadAim::StickAiming() { return Input::LastUsed(InputDevice::Gamepad) > Input::LastUsed(InputDevice::Pointer); }

Engine::Vector3 PadAim::AimPoint(Engine::Vector3 from) {
    if (!StickAiming()) {
        Engine::Vector3 pointer = Quillfen::Utils::UtilsClass::GetMouseWorldPosition();
        Engine::Vector3 toward = pointer - from;
        toward.z = 0.0f;
        // A pointer exactly on the player gives no direction, so the stored one is kept.
        if (toward.Magnitude() > 0.0f) *lastDirection = toward.Normalized();
        return pointer;
    }
    Engine::Vector2 stick{Input::GetGamepadAxis("rightx"), Input::GetGamepadAxis("righty")};
    // Normalizing makes the reach independent of the deflection: a stick at (0.3, 0.4) stores
    // (0.6, 0.8) and aims 24 right and 32 up.
    if (stick.Magnitude() > STICK_DEAD_ZONE) *lastDirection = Engine::Vector3{stick.x, stick.y, 0.0f}.Normalized();
    // While the stored direction has no length, the aim falls back to the right.
    Engine::Vector3 direction = lastDirection->Magnitude() > 0.0f ? *lastDirection : Engine::Vector3{1.0f, 0.0f, 0.0f};
    return from + direction * STICK_AIM_DISTANCE;
}
