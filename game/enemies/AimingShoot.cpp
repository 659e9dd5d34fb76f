/*
 * Shows two lines that close in on a target and runs an action when they have closed far enough.
 * StartAimingAtTarget stores the angles, speed and action and shows the lines; the owner then
 * calls UpdateAimShootAtTarget each frame, which narrows the angle, updates colour and width, and
 * finally hides the lines and fires. SetAimAngle turns the lines and lets FitLine cut each one at
 * the first obstacle. The aim angle, line width and colour are shared state, so the order of these
 * steps matters.
 */
#include "game/enemies/AimingShoot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/assets/GameAssets.h"
#include "game/effects/FlashLimit.h"
#include "game/enemies/AimLineLook.h"
#include "game/enemies/EnemyRayMasks.h"
#include "game/kit/UtilsClass.h"
#include "game/settings/GameSettings.h"

using Engine::Vector3;
using Quillfen::Utils::UtilsClass;

namespace {
constexpr Engine::Color LINE_YELLOW{1.0f, 0.84f, 0.04f, 1.0f};
constexpr Engine::Color LINE_RED{1.0f, 0.16f, 0.12f, 1.0f};
// The red turret lines pulse between 1 and 1 + PULSE_WIDTH times their width, PULSE_HZ times a second.
constexpr float PULSE_WIDTH = 0.8f;
constexpr float PULSE_HZ = 5.0f;
// Lies midway between the pulse's extremes of 1 and 1.8.
constexpr float STEADY_WIDTH = 1.4f;

Engine::SpriteRenderer* LineRenderer(Engine::Transform* line) {
    if (line == nullptr) return nullptr;
    Engine::Transform* sprite = line->Find("Sprite");
    return sprite != nullptr ? sprite->Owner().GetComponent<Engine::SpriteRenderer>() : nullptr;
}
}  // namespace

void AimingShoot::OnCreate() {
    aimTransform = GetTransform().Find("Aim");
    if (aimTransform != nullptr) {
        aimLeftTransform = aimTransform->Find("Left");
        aimRightTransform = aimTransform->Find("Right");
    }
    aimLeftSpriteRenderer = LineRenderer(aimLeftTransform);
    aimRightSpriteRenderer = LineRenderer(aimRightTransform);
    if (aimLeftSpriteRenderer != nullptr) aimColor = aimLeftSpriteRenderer->color;
    const GameAssets* assets = GameAssets::i();
    // Left is index 0 and right is index 1; FitLine picks the dashes by the same order. The dashes
    // are sorted one step above their line.
    Engine::Transform* lines[] = {aimLeftTransform, aimRightTransform};
    Engine::SpriteRenderer* renderers[] = {aimLeftSpriteRenderer, aimRightSpriteRenderer};
    for (int i = 0; i < 2; ++i)
        if (lines[i] != nullptr && renderers[i] != nullptr && assets != nullptr)
            dashes[i].Attach(*lines[i], assets->m_LineEmissionYellow, renderers[i]->sortingOrder + 1);
    HideAim();
}

void AimingShoot::StartAimingAtTarget(Vector3 targetPosition, float startAngle, float shootAt, float speed,
                                      std::function<void()> action) {
    startAimAngle = startAngle;
    shootAngle = shootAt;
    aimSpeed = speed;
    shootAction = std::move(action);
    ShowAim();
    red = false;
    // Width and colour are reset before SetAimAngle, because FitLine applies both and would
    // otherwise show those left from the previous aim.
    lineWidth = 1.0f;
    SetAimColor(LINE_YELLOW, 0.0f, GameAssets::i()->m_LineEmissionYellow);
    SetAimAngle(startAimAngle);
    AimAtPosition(targetPosition);
}

// The angle shrinks by aimSpeed degrees a second, divided by the time scale: from 60 to 10 at
// speed 50 takes one second at scale 1 and two at scale 2. The caller must stop calling once the
// action has run, as the angle stays below the limit and each further call would fire again.
void AimingShoot::UpdateAimShootAtTarget(Vector3 targetPosition) {
    // Turns the parent first, since FitLine casts its rays along the lines' world angles.
    AimAtPosition(targetPosition);
    // The difficulty stretches or shortens the aim time, read each frame so a change applies mid-aim.
    SetAimAngle(aimAngle - aimSpeed / PlayerSettings::EnemyAimTimeScale() * Engine::Time::DeltaTime());
    const bool wasRed = red;
    red = aimAngle < DODGE_ANGLE;
    // Noted only on the change to red, so that the pulse starts from its narrowest point.
    if (red && !wasRed) redSince = Engine::Time::GameTime();
    UpdateLineWidth();
    const GameAssets& assets = *GameAssets::i();
    // The share of the way from the start angle to 0: starting at 60, an angle of 15 gives 0.75
    // and so three quarters of MAX_ALPHA. A start angle of 0 would divide by zero and counts as
    // complete.
    const float t = startAimAngle != 0.0f ? std::clamp(1.0f - aimAngle / startAimAngle, 0.0f, 1.0f) : 1.0f;
    SetAimColor(red ? LINE_RED : LINE_YELLOW, Engine::MathUtil::Lerp(0.0f, MAX_ALPHA, t),
                red ? assets.m_LineEmissionRed : assets.m_LineEmissionYellow);
    if (aimAngle <= shootAngle) {
        HideAim();
        if (shootAction) shootAction();
    }
}

void AimingShoot::UpdateLineWidth() {
    // The absolute sine repeats every half turn, so a factor of PULSE_HZ times pi gives five peaks
    // a second. A tenth of a second after turning red the sine is 1 and the width 1.8. With
    // reduced flashing the width is held steady.
    if (!red || !pulseWhenRed) lineWidth = 1.0f;
    else if (FlashLimit::Reduced()) lineWidth = STEADY_WIDTH;
    else lineWidth = 1.0f + PULSE_WIDTH * std::fabs(std::sin((Engine::Time::GameTime() - redSince) * PULSE_HZ * 3.14159265f));
}

void AimingShoot::SetAimAngle(float angle) {
    aimAngle = angle;
    if (aimLeftTransform != nullptr) {
        aimLeftTransform->SetLocalAngle(angle);
        FitLine(*aimLeftTransform);
    }
    if (aimRightTransform != nullptr) {
        // Mirrors the left line, so that the two close in on the target from both sides.
        aimRightTransform->SetLocalAngle(-angle);
        FitLine(*aimRightTransform);
    }
}

void AimingShoot::FitLine(Engine::Transform& line) {
    const Vector3 origin = line.Position();
    const Vector3 dir = UtilsClass::GetVectorFromAngle(line.Angle());
    Engine::RaycastHit2D hit = Engine::Physics2D::Raycast(origin.XY(), dir.XY(), Engine::Physics2D::INFINITY_DISTANCE,
                                                          EnemyRayMasks::AimLine());
    // A ray that hits nothing reports no usable distance, so the line gets its maximum length.
    const float length = hit ? hit.distance : MAX_LINE_LENGTH;
    // The x scale is the length in units and the y scale the width, here combined with the
    // contrast setting's factor.
    line.SetLocalScale({length, lineWidth * AimLineLook::Width(), 1});
    dashes[&line == aimLeftTransform ? 0 : 1].Update(length, aimColor);
}

void AimingShoot::AimAtPosition(Vector3 aimPosition) {
    if (aimTransform == nullptr) return;
    // A world angle, so the aim points at the target however the owner is turned.
    aimTransform->SetAngle(UtilsClass::GetAngleFromVectorFloat(aimPosition - GetTransform().Position()));
}

void AimingShoot::SetAimColor(Engine::Color color, float alpha, const Engine::MaterialRef& material) {
    // Stored as well as applied, because FitLine hands it to the dashes. High contrast may raise
    // the alpha passed in, so even a line started at 0 can be visible.
    aimColor = AimLineLook::Colour(color, alpha);
    for (Engine::SpriteRenderer* renderer : {aimLeftSpriteRenderer, aimRightSpriteRenderer}) {
        if (renderer == nullptr) continue;
        renderer->color = aimColor;
        // A null material keeps the one in use, while the colour still changes.
        if (material != nullptr) renderer->SetSharedMaterial(material);
    }
}

void AimingShoot::ShowAim() {
    if (aimTransform != nullptr) aimTransform->Owner().SetActive(true);
}

void AimingShoot::HideAim() {
    if (aimTransform != nullptr) aimTransform->Owner().SetActive(false);
}

bool AimingShoot::IsAimShown() const { return aimTransform != nullptr && aimTransform->Owner().ActiveSelf(); }
