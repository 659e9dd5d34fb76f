#include "app/autoplay/AutoplayBot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiSystem.h"
#include "game/encounters/KeyHolder.h"
#include "game/encounters/PlayerFall.h"
#include "game/encounters/ShieldFieldTransformer.h"
#include "game/enemies/AimingShoot.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyChargerLogic.h"
#include "game/enemies/EnemyTurretLogic.h"
#include "game/enemies/IEnemyBehaviour.h"
#include "game/pathfinding/GridPathfinding.h"
#include "game/player/Player.h"
#include "game/player/PlayerAim.h"
#include "game/player/PlayerMain.h"
#include "game/player/PlayerSwapAimNormal.h"

namespace Autoplay {
namespace {

using Engine::Vector2;
using Engine::Vector3;

// How far the bot shoots: about the half width the level's camera shows.
constexpr float SHOOT_RANGE = 100.0f;
// Half the width of the band a shot's line needs free (the muzzle lies off the player's centre).
constexpr float SHOT_HALF_WIDTH = 3.0f;
// A hunt keeps to the targets this close to its goal (the arena's, not the next room's).
constexpr float HUNT_RANGE = 150.0f;
// A route point this close counts as passed.
constexpr float ROUTE_REACH = 3.0f;
constexpr float REPLAN_SECONDS = 0.3f;
// The centre of the player's body circle below its position (the Player template's collider).
constexpr float FEET_OFFSET = -3.0f;
// Less progress than this in STUCK_SECONDS of walking means caught.
constexpr float STUCK_DISTANCE = 2.0f;
constexpr float STUCK_SECONDS = 0.5f;
constexpr float SIDESTEP_SECONDS = 0.4f;
// Standing this long this close to a goal that is not done: back off and come again.
constexpr float NEAR_GOAL = 8.0f;
constexpr float NEAR_GOAL_SECONDS = 1.5f;
constexpr float BACK_OFF_SECONDS = 0.5f;
// A charger that starts its charge this close, aimed at the player, is rolled away from.
constexpr float CHARGER_DODGE_RANGE = EnemyChargerLogic::CHARGE_RANGE + 10.0f;
// Menu and overlay buttons are pressed at most this often (real seconds), so that a press the
// screen did not take yet is tried again.
constexpr float PRESS_INTERVAL = 0.5f;

float Distance(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

int SightMask() {
    int mask = 0;
    for (const char* name : {"Wall", "Door", "Shield"}) mask |= 1 << Engine::Layers::NameToLayer(name);
    return mask;
}

bool ClearRay(Vector3 from, Vector3 to, const Engine::SceneObject* target) {
    float distance = Distance(from, to);
    if (distance < 0.01f) return true;
    Vector2 dir{(to.x - from.x) / distance, (to.y - from.y) / distance};
    Engine::RaycastHit2D hit = Engine::Physics2D::Raycast({from.x, from.y}, dir, distance, SightMask());
    return !hit || hit.Object() == target;
}

// The gun sits beside the player's centre, so a line that grazes a wall corner is not clear: the
// middle ray and one on each side of it must pass.
bool ClearLine(Vector3 from, Vector3 to, const Engine::SceneObject* target) {
    float distance = Distance(from, to);
    if (distance < 0.01f) return true;
    Vector3 side{-(to.y - from.y) / distance * SHOT_HALF_WIDTH, (to.x - from.x) / distance * SHOT_HALF_WIDTH, 0.0f};
    return ClearRay(from, to, target) && ClearRay(from + side, to + side, target) &&
           ClearRay(from - side, to - side, target);
}

bool LiveEnemy(const Enemy* enemy) { return enemy != nullptr && !enemy->IsDead() && enemy->Owner().ActiveInHierarchy(); }

template <typename Visit>
void ForEachTarget(Visit visit) {
    for (const Engine::Ref<Enemy>& ref : *Enemy::enemyList)
        if (LiveEnemy(ref.Get())) visit(ref->Owner(), ref->GetPosition());
    std::vector<ShieldFieldTransformer*> transformers;
    if (Engine::SceneObject* level = Engine::SceneObject::Find("/Level")) level->GetComponentsInChildren(transformers);
    for (ShieldFieldTransformer* t : transformers)
        if (t->IsAlive()) visit(t->Owner(), t->GetTransform().Position());
}

// The closest live target (enemy or shield transformer) within reach with a clear line.
bool FindTarget(Vector3 from, Vector3& at) {
    float best = SHOOT_RANGE;
    bool found = false;
    ForEachTarget([&](const Engine::SceneObject& object, Vector3 position) {
        float d = Distance(from, position);
        if (d < best && ClearLine(from, position, &object)) {
            best = d;
            at = position;
            found = true;
        }
    });
    return found;
}

// The live target closest to `from` (a hunt goal) within the hunt range, shield transformers before
// enemies (while they stand, the shields keep the turret out of reach), to walk to when none is in sight.
bool FindHuntTarget(Vector3 from, Vector3& at) {
    int bestRank = 2;
    float best = HUNT_RANGE;
    ForEachTarget([&](const Engine::SceneObject& object, Vector3 position) {
        int rank = object.GetComponent<ShieldFieldTransformer>() != nullptr ? 0 : 1;
        float d = Distance(from, position);
        if (d < HUNT_RANGE && (rank < bestRank || (rank == bestRank && d < best))) {
            bestRank = rank;
            best = d;
            at = position;
        }
    });
    return bestRank < 2;
}

float Clamp1(float v) { return std::clamp(v, -1.0f, 1.0f); }

}  // namespace

void Bot::Frame(long frameIndex, const EventTaker& take) {
    frame = frameIndex;
    pending.clear();
    // Taps last one frame.
    for (const std::string& key : keysDown) Emit(nlohmann::json{{"frame", frame}, {"key", key}, {"down", false}}.dump());
    keysDown.clear();
    if (releaseButtonAt == frame) {
        Button(false);
        releaseButtonAt = -1;
    }
    const std::string& scene = Engine::SceneManager::ActiveSceneName();
    if (scene == "GameScene") LevelFrame();
    else MenuFrame();
    FlushJoystick();
    if (pending.empty()) return;
    // Applied as a script of this frame's events: what runs is exactly what a replay reads back.
    std::string text = "{\"events\":[";
    for (std::size_t i = 0; i < pending.size(); ++i) text += (i == 0 ? "" : ",") + pending[i];
    text += "]}";
    std::string error;
    if (!live.Parse(text, error)) {
        Engine::Log::Error("Autoplay: bad input event: " + error);
        failed = true;
        return;
    }
    live.Apply(frame);
    if (take) live.ForEachEventAt(frame, [&](const std::string& eventJson) { take(frame, eventJson); });
}

bool Bot::Finished() const { return player && player->ReachedGoal(); }

void Bot::MenuFrame() {
    if (Engine::SceneManager::ActiveSceneName() == "MainMenu") PressButton("playBtn");
}

void Bot::PressButton(const std::string& objectName) {
    auto* ui = runtime.FindSystem<Engine::UiSystem>();
    if (ui == nullptr || buttonDown || Engine::Time::RealtimeSinceStartup() < nextPressTime) return;
    Vector2 point;
    if (!ui->LocateClickTarget(objectName, point)) return;
    Pointer(point);
    Button(true);
    releaseButtonAt = frame + 1;
    nextPressTime = Engine::Time::RealtimeSinceStartup() + PRESS_INTERVAL;
}

void Bot::LevelFrame() {
    if (failed) return;
    if (Player::Instance() == nullptr) return;
    if (player.Get() != Player::Instance()) {
        // A new level (the first, or one restarted): its goals from the start.
        player = Player::Instance();
        goalIndex = 0;
        route.clear();
        nextPlanTime = 0.0f;
        joystick.reset();
        std::string error;
        if (!BuildLevelGoals(goals, unusedMilestones, error)) {
            Engine::Log::Error("Autoplay: cannot play this level: " + error);
            failed = true;
            return;
        }
    }
    // Fallen (under the challenge setting): the defeat overlay's restart, as a player would.
    if (const PlayerFall* fall = player->Owner().GetComponent<PlayerFall>(); fall != nullptr && fall->HasFallen()) {
        Joystick({0.0f, 0.0f});
        if (buttonDown && releaseButtonAt < 0) Button(false);
        PressButton("restartBtn");
        return;
    }
    // The controls overlay (and the pause) hold the level at time scale 0 until "continueBtn".
    if (Engine::Time::TimeScale() == 0.0f) {
        PressButton("continueBtn");
        return;
    }
    // Not logged: a replay of the run, without the bot, must log the same lines.
    while (goalIndex < goals.size() && goals[goalIndex].done()) {
        ++goalIndex;
        nextPlanTime = 0.0f;
    }
    if (goalIndex == goals.size()) {
        Joystick({0.0f, 0.0f});
        Button(false);
        return;
    }
    Decide();
}

std::string Bot::Where() const {
    char text[200];
    Player* p = player.Get();
    Vector3 at = p != nullptr ? p->GetPosition() : Vector3{};
    std::snprintf(text, sizeof text, "scene %s, goal '%s', player at (%.1f, %.1f), game time %.1f s",
                  Engine::SceneManager::ActiveSceneName().c_str(),
                  goalIndex < goals.size() ? goals[goalIndex].name.c_str() : "(none)", at.x, at.y,
                  Engine::Time::GameTime());
    std::string out = text;
    if (p != nullptr && p->GetWeapon() != nullptr) {
        PlayerAim* aim = p->Owner().GetComponent<PlayerMain>()->GetPlayerSwapAimNormal()->GetPlayerAim();
        std::snprintf(text, sizeof text, "; time scale %.1f, health %d, ammo %d, %s", Engine::Time::TimeScale(),
                      p->GetHealthSystem().GetHealth(), p->GetWeapon()->GetAmmo(),
                      aim != nullptr && aim->GetState() == PlayerAim::State::Reloading ? "reloading" : "not reloading");
        out += text;
        if (const KeyHolder* keys = p->Owner().GetComponent<KeyHolder>()) {
            out += ", keys";
            for (Key::KeyType key : keys->GetKeyList()) out += std::string(" ") + Key::Name(key);
        }
    }
    for (size_t i = routeIndex; i < route.size() && i < routeIndex + 4; ++i) {
        std::snprintf(text, sizeof text, "%s(%.1f, %.1f)", i == routeIndex ? "; route ahead " : " ", route[i].x,
                      route[i].y);
        out += text;
    }
    ForEachTarget([&](const Engine::SceneObject& object, Vector3 position) {
        const Enemy* enemy = object.GetComponent<Enemy>();
        const IEnemyBehaviour* behaviour = enemy != nullptr ? enemy->GetBehaviour() : nullptr;
        std::snprintf(text, sizeof text, "; live target '%s' at (%.1f, %.1f)%s%s%s", object.Name().c_str(),
                      position.x, position.y, ClearLine(at, position, &object) ? " in sight" : "",
                      behaviour != nullptr ? " state " : "", behaviour != nullptr ? behaviour->StateName() : "");
        out += text;
    });
    return out;
}

void Bot::Decide() {
    const Goal& goal = goals[goalIndex];
    Vector3 me = player->GetPosition();
    Vector3 target;
    bool inSight = FindTarget(me, target);
    Vector3 huntAt;
    if (goal.hunt && inSight) {
        route.clear();
        Joystick({0.0f, 0.0f});
    } else if (goal.hunt && FindHuntTarget(goal.where(), huntAt)) {
        Steer(huntAt);
    } else if (Engine::Time::GameTime() < backOffUntil) {
        // A trigger reacts to entering it: step out and walk in again.
        Vector3 away = me - goal.where();
        float d = std::max(Distance(me, goal.where()), 0.01f);
        Joystick({away.x / d, away.y / d});
    } else {
        float now = Engine::Time::GameTime();
        if (Distance(me, goal.where()) > NEAR_GOAL) nearGoalSince = now;
        if (now - nearGoalSince > NEAR_GOAL_SECONDS) {
            backOffUntil = now + BACK_OFF_SECONDS;
            nearGoalSince = backOffUntil;
        }
        Steer(goal.where());
    }
    ChooseWeapon();
    AimAndFire(inSight, target);
    Dodge();
}

void Bot::Steer(Vector3 target) {
    // The player's body is a circle at its feet: that is what must pass between walls.
    Vector3 me = player->GetPosition() + Vector3{0.0f, FEET_OFFSET, 0.0f};
    float now = Engine::Time::GameTime();
    if (now >= nextPlanTime || Distance(target, routeTarget) > 5.0f) {
        routeTarget = target;
        nextPlanTime = now + REPLAN_SECONDS;
        route.clear();
        routeIndex = 0;
        if (auto* grid = GridPathfindingSystem::GridPathfinding::instance)
            route = grid->GetPathRouteWithShortcuts(me, target).pathVectorList;
        // The route ends on the node nearest the target; the last stretch goes to the target itself.
        route.push_back(target);
    }
    while (routeIndex + 1 < route.size() && Distance(me, route[routeIndex]) < ROUTE_REACH) ++routeIndex;
    Vector3 next = route.empty() ? target : route[routeIndex];
    float distance = Distance(me, next);
    if (distance < 0.5f) {
        Joystick({0.0f, 0.0f});
        return;
    }
    Vector2 dir{(next.x - me.x) / distance, (next.y - me.y) / distance};
    // Caught on a corner the grid does not see (a prop smaller than two nodes): side-step for a
    // moment, as a player would, to the other side each time.
    if (now >= progressCheckTime) {
        if (Distance(me, progressFrom) < STUCK_DISTANCE) {
            sidestepUntil = now + SIDESTEP_SECONDS;
            sidestepSign = -sidestepSign;
        }
        progressFrom = me;
        progressCheckTime = now + STUCK_SECONDS;
    }
    if (now < sidestepUntil) dir = {dir.x * 0.5f - dir.y * sidestepSign, dir.y * 0.5f + dir.x * sidestepSign};
    Joystick(dir);
}

void Bot::ChooseWeapon() {
    Weapon* best = player->CanUseRifle()     ? &player->GetWeaponRifle()
                   : player->CanUseShotgun() ? &player->GetWeaponShotgun()
                                             : &player->GetWeaponPistol();
    if (player->GetWeapon() == best) return;
    TapKey(best == &player->GetWeaponRifle() ? "3" : best == &player->GetWeaponShotgun() ? "2" : "1");
}

void Bot::AimAndFire(bool inSight, Vector3 target) {
    Vector3 me = player->GetPosition();
    Weapon* weapon = player->GetWeapon();
    PlayerAim* aim = player->Owner().GetComponent<PlayerMain>()->GetPlayerSwapAimNormal()->GetPlayerAim();
    bool reloading = aim != nullptr && aim->GetState() == PlayerAim::State::Reloading;
    // Shots fly on past the pointer, so a target behind a button is shot by pointing short of it.
    if (inSight) inSight = PointTowards(me, target);
    if (weapon == nullptr) return;
    if (!reloading && (weapon->GetAmmo() == 0 || (!inSight && weapon->CanReload()))) TapKey("R");
    // The rifle fires while held; the other weapons once per press.
    bool held = weapon->GetWeaponType() == Weapon::WeaponType::Rifle;
    firePressed = inSight && !reloading && (held || !firePressed);
    Button(firePressed);
}

bool Bot::PointTowards(Vector3 from, Vector3 target) {
    Engine::Camera* camera = Engine::Camera::Main();
    auto* ui = runtime.FindSystem<Engine::UiSystem>();
    if (camera == nullptr) return false;
    for (float part : {1.0f, 0.7f, 0.5f, 0.35f}) {
        Vector3 world = from + (target - from) * part;
        Vector3 screen = camera->WorldToScreenPoint({world.x, world.y, 0.0f});
        if (ui != nullptr && ui->Raycast({screen.x, screen.y}) != nullptr) continue;
        Pointer({screen.x, screen.y});
        return true;
    }
    return false;
}

void Bot::Dodge() {
    bool red = false;
    bool chargerClose = false;
    Vector3 me = player->GetPosition();
    Vector3 chargeDir;
    for (const Engine::Ref<Enemy>& ref : *Enemy::enemyList) {
        if (!LiveEnemy(ref.Get())) continue;
        if (ref->Owner().GetComponent<EnemyTurretLogic>() != nullptr) {
            if (auto* lines = ref->Owner().GetComponentInChildren<AimingShoot>(); lines != nullptr && lines->IsAimShown())
                red = red || lines->IsRed();
        } else if (const auto* charger = ref->Owner().GetComponent<EnemyChargerLogic>()) {
            if (charger->GetState() == EnemyChargerLogic::State::Charging &&
                Distance(me, charger->GetPosition()) < CHARGER_DODGE_RANGE) {
                chargerClose = true;
                chargeDir = charger->GetChargeDir();
            }
        }
    }
    // The turret's red phase is rolled through where the player stands; a charge is rolled out of,
    // across its line (the roll goes the way last walked).
    if (red && !turretWasRed) {
        TapKey("Space");
        ++dodges;
    }
    if (chargerClose && !chargerWasClose) {
        Joystick({Clamp1(-chargeDir.y), Clamp1(chargeDir.x)});
        TapKey("Space");
        ++dodges;
    }
    turretWasRed = red;
    chargerWasClose = chargerClose;
}

void Bot::Joystick(Vector2 value) {
    // The last setting of a frame is the one sent (FlushJoystick).
    frameJoystick = Vector2{Clamp1(value.x), Clamp1(value.y)};
}

void Bot::FlushJoystick() {
    if (!frameJoystick) return;
    Vector2 value = *frameJoystick;
    frameJoystick.reset();
    if (joystick && joystick->x == value.x && joystick->y == value.y) return;
    joystick = value;
    Emit(nlohmann::json{{"frame", frame}, {"joystick", {value.x, value.y}}}.dump());
}

void Bot::Pointer(Vector2 screen) {
    if (pointer && pointer->x == screen.x && pointer->y == screen.y) return;
    pointer = screen;
    Emit(nlohmann::json{{"frame", frame}, {"pointer", {screen.x, screen.y}}}.dump());
}

void Bot::Button(bool down) {
    if (down == buttonDown) return;
    buttonDown = down;
    Emit(nlohmann::json{{"frame", frame}, {"button", 0}, {"down", down}}.dump());
}

void Bot::TapKey(const char* name) {
    if (std::find(keysDown.begin(), keysDown.end(), name) != keysDown.end()) return;
    keysDown.emplace_back(name);
    Emit(nlohmann::json{{"frame", frame}, {"key", name}, {"down", true}}.dump());
}

void Bot::Emit(const std::string& eventJson) { pending.push_back(eventJson); }

}  // namespace Autoplay
