/*
 * Runs a shot as a state machine: Act casts one ray and stores where the hook will end, then
 * OnUpdate moves the hook there over the frames and either pulls the hero or reels back. The hero
 * moves only through DrivesVelocity, while OnUpdate watches the distance and ends the pull. The
 * way back to Idle is Finish, which also hides hook and rope.
 */
#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/kit/Sound_Manager.h"
#include "game/samples/controllers/PlayerActions.h"

namespace Samples {

using Engine::Vector3;

namespace {
constexpr float ROPE_SPRITE_LENGTH = 1.6f;  // the rope drawing is 32 px at 20 px per unit
constexpr int HOOK_SORTING = 6000;
constexpr float DEGREES = 180.0f / 3.14159265358979f;

// The object comes back inactive; Act shows it for a shot and Finish hides it again.
Engine::SceneObject* SpriteObject(const char* name, const char* sprite, int order) {
    Engine::SceneObject* object = Engine::SceneObject::Create(name);
    auto* renderer = object->AddComponent<Engine::SpriteRenderer>();
    renderer->sprite = Engine::SpriteAtlas::FindSprite(sprite);
    renderer->sortingOrder = order;
    object->SetActive(false);
    return object;
}
}  // namespace

void PlayerGrapplingHook::Register() { Engine::ComponentRegistry::Register<PlayerGrapplingHook>(); }

void PlayerGrapplingHook::OnCreate() {
    // In the world, not under the hero, so that they stay where the hook is.
    rope = SpriteObject("Grappling rope", "Demos2#Rope", HOOK_SORTING - 1);
    hook = SpriteObject("Grappling hook", "Demos2#Hook", HOOK_SORTING);
}

void PlayerGrapplingHook::Act(Vector3 aim) {
    if (Busy()) return;
    direction = aim;
    Vector3 from = GetTransform().Position();
    Engine::RaycastHit2D hit =
        Engine::Physics2D::Raycast({from.x, from.y}, {aim.x, aim.y}, MAX_RANGE, Engine::Layers::Mask(Engine::Layers::NameToLayer("Wall")));
    // Hit or miss is settled when the shot is fired; a wall that moves while the hook flies does
    // not change it.
    willLatch = static_cast<bool>(hit);
    // The range relies on a unit aim: a miss from (10, 0) along (1, 0) ends at (160, 0).
    target = willLatch ? Vector3{hit.point.x, hit.point.y, 0} : from + aim * MAX_RANGE;
    hookAt = from;
    state = State::Flying;
    ++shots;
    Sound_Manager::PlaySound(Sound_Manager::Sound::Arrow_Fire, from);
    hook->SetActive(true);
    rope->SetActive(true);
    // Placed right away, so that hook and rope do not show up where the last shot left them.
    ShowRope();
}

void PlayerGrapplingHook::OnUpdate() {
    if (state == State::Idle) return;
    float step = Engine::Time::DeltaTime();
    Vector3 at = GetTransform().Position();
    // A latch point has z = 0, so the hero's own z must not count in the stop distance.
    at.z = 0;
    switch (state) {
        case State::Flying: {
            Vector3 left = target - hookAt;
            float travel = HOOK_SPEED * step;
            // Snaps to the target when less than one step is left, so the hook cannot overshoot.
            // At 60 frames per second a step is 320 / 60, about 5.3 units.
            if (left.Magnitude() <= travel) {
                hookAt = target;
                if (willLatch) {
                    state = State::Pulling;
                    pullTime = 0.0f;
                    ++latches;
                    Sound_Manager::PlaySound(Sound_Manager::Sound::Arrow_Hit, hookAt);
                } else {
                    state = State::Reeling;
                }
            } else {
                hookAt = hookAt + left.Normalized() * travel;
            }
            break;
        }
        case State::Pulling:
            pullTime += step;
            if (Vector3::Distance(at, hookAt) <= STOP_DISTANCE) {
                ++pulls;
                Finish();
                return;
            }
            // The longest free pull takes about (150 - 6) / 130 = 1.1 seconds, so reaching 2 means
            // the hero is held up. Such a pull ends without raising pulls.
            if (pullTime > MAX_PULL_SECONDS) {
                Finish();
                return;
            }
            break;
        case State::Reeling: {
            // Measured to the hero's present position each frame, so the hook comes back to where
            // the hero is now.
            Vector3 back = at - hookAt;
            float travel = HOOK_SPEED * step;
            if (back.Magnitude() <= travel) {
                Finish();
                return;
            }
            hookAt = hookAt + back.Normalized() * travel;
            break;
        }
        case State::Idle:
            break;
    }
    ShowRope();
}

bool PlayerGrapplingHook::DrivesVelocity(Engine::Vector2& velocity) const {
    if (state != State::Pulling) {
        velocity = {0, 0};
        return true;
    }
    Vector3 toward = (hookAt - GetTransform().Position());
    // Dropped before normalizing, or a difference in z would take away part of the pull speed.
    toward.z = 0;
    Vector3 unit = toward.Normalized();
    velocity = {unit.x * PULL_SPEED, unit.y * PULL_SPEED};
    return true;
}

void PlayerGrapplingHook::ShowRope() {
    Vector3 from = GetTransform().Position();
    Vector3 span = hookAt - from;
    float angle = std::atan2(span.y, span.x) * DEGREES;
    hook->GetTransform().SetPosition({hookAt.x, hookAt.y, 0});
    // The head keeps pointing along the shot, even while reeling back; only the rope turns with
    // the line between hero and hook.
    hook->GetTransform().SetLocalAngle(std::atan2(direction.y, direction.x) * DEGREES);
    float length = std::sqrt(span.x * span.x + span.y * span.y);
    rope->GetTransform().SetPosition({from.x + span.x * 0.5f, from.y + span.y * 0.5f, 0});
    rope->GetTransform().SetLocalAngle(angle);
    // A span of 16 units gives a scale of 16 / 1.6 = 10. The minimum keeps the scale above zero
    // right after firing, when the hook is still at the hero.
    rope->GetTransform().SetLocalScale({std::max(length, 0.01f) / ROPE_SPRITE_LENGTH, 2.0f, 1.0f});
}

void PlayerGrapplingHook::Finish() {
    state = State::Idle;
    hook->SetActive(false);
    rope->SetActive(false);
}

void PlayerGrapplingHook::OnDisable() {
    // Hook and rope are not children of the hero, so a shot cut short has to put them away itself.
    if (state != State::Idle && hook != nullptr) Finish();
}

void PlayerGrapplingHook::WriteReport(nlohmann::json& out) const {
    // Indexed by the enum's value, so the names must keep the order of State.
    static constexpr const char* STATES[] = {"Idle", "Flying", "Pulling", "Reeling"};
    out["state"] = STATES[static_cast<int>(state)];
    out["shots"] = shots;
    out["latches"] = latches;
    out["pulls"] = pulls;
}

}  // namespace Samples
