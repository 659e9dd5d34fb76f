#pragma once
// The warning before a shot: two aim lines on either side of the aim direction close in on it, fading
// in yellow and turning red for the end; when they meet the shot goes off. The lines stop at walls.
// With `pulseWhenRed` (the turret) the red lines also pulse in width, so the warning does not rest on
// colour alone; under reduce-flashing they widen steadily instead. Both lines carry dashes.
//
//   Aim            rotated to face the target
//     Left/Sprite  a one-unit line along local x, scaled to its length
//     Right/Sprite

#include <functional>

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "game/enemies/AimLineDashes.h"

namespace Engine {
class SpriteRenderer;
class Transform;
}  // namespace Engine

class AimingShoot : public Engine::Component {
    ROLLFIRE_COMPONENT(AimingShoot)
public:
    // Below this angle the lines are red, and a turret's aim can be broken by a dodge.
    static constexpr float DODGE_ANGLE = 4.5f;
    static constexpr float MAX_LINE_LENGTH = 500.0f;
    static constexpr float MAX_ALPHA = 1.1f;

    void OnCreate() override;

    void StartAimingAtTarget(Engine::Vector3 targetPosition, float startAimAngle, float shootAngle, float aimSpeed,
                             std::function<void()> shootAction);
    // One frame of closing; calls the shoot action (once) when the lines meet.
    void UpdateAimShootAtTarget(Engine::Vector3 targetPosition);
    void SetAimAngle(float aimAngle);
    void AimAtPosition(Engine::Vector3 aimPosition);
    void SetAimColor(Engine::Color color, float alpha, const Engine::MaterialRef& material);
    bool IsInsideDodgeAngle() const { return aimAngle < DODGE_ANGLE; }
    void ShowAim();
    void HideAim();
    void SetPulseWhenRed(bool value) { pulseWhenRed = value; }
    // The lines' width factor now (1 unless pulsing red).
    float GetLineWidth() const { return lineWidth; }
    const AimLineDashes& GetLeftDashes() const { return dashes[0]; }

    float GetAimAngle() const { return aimAngle; }
    Engine::Color GetAimColor() const { return aimColor; }
    bool IsAimShown() const;
    bool IsRed() const { return red; }
    Engine::Transform* GetAimLeftTransform() const { return aimLeftTransform; }
    Engine::Transform* GetAimRightTransform() const { return aimRightTransform; }

private:
    void FitLine(Engine::Transform& line);
    void UpdateLineWidth();

    std::function<void()> shootAction;
    float aimAngle = 0.0f;
    Engine::Transform* aimTransform = nullptr;
    Engine::Transform* aimLeftTransform = nullptr;
    Engine::Transform* aimRightTransform = nullptr;
    Engine::Color aimColor;
    Engine::SpriteRenderer* aimLeftSpriteRenderer = nullptr;
    Engine::SpriteRenderer* aimRightSpriteRenderer = nullptr;
    float startAimAngle = 0.0f;
    float shootAngle = 0.0f;
    float aimSpeed = 0.0f;
    bool red = false;
    bool pulseWhenRed = false;
    AimLineDashes dashes[2];  // left, right
    float lineWidth = 1.0f;
    float redSince = 0.0f;
};
