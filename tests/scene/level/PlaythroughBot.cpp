/*
 * Plays a level by itself, one fixed-step frame at a time. Play loops until its goals or its time
 * budget run out; each pass writes scripted input, runs the session's frame with it and then reads
 * health and milestones back. For movement, a hunt goal stops to shoot or walks to a target, and
 * otherwise the bot backs off from its goal or walks a grid route to it. Weapon choice, aiming and
 * dodging follow whichever branch moved the player. Goals are worked strictly in order, while
 * milestones are polled independently of them, and all timers compare against game time.
 */
#include "tests/scene/level/PlaythroughBot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiSystem.h"
#include "game/encounters/KeyHolder.h"
#include "game/encounters/ShieldFieldTransformer.h"
#include "game/enemies/AimingShoot.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyTurretLogic.h"
#include "game/enemies/IEnemyBehaviour.h"
#include "game/pathfinding/GridPathfinding.h"
#include "game/player/Player.h"
#include "game/player/PlayerAim.h"
#include "game/player/PlayerMain.h"
#include "game/player/PlayerSwapAimNormal.h"

namespace {

using Engine::Input;
using Engine::KeyCode;
using Engine::Vector3;

// How far the bot shoots: about the half width the level's camera shows.
constexpr float SHOOT_RANGE = 100.0f;
// Half the width of the band a shot's line needs free (the muzzle lies off the player's centre).
constexpr float SHOT_HALF_WIDTH = 3.0f;
// A hunt keeps to the targets this close to its goal (the arena's, not the next room's).
constexpr float HUNT_RANGE = 150.0f;
// A route point this close counts as passed.
constexpr float ROUTE_REACH = 3.0f;
// Steer keeps a route this long unless its target moves by more than 5 units, so the grid search
// does not run on every frame.
constexpr float REPLAN_SECONDS = 0.3f;
// The centre of the player's body circle below its position (the Player template's collider).
constexpr float FEET_OFFSET = -3.0f;
// Less progress than this in STUCK_SECONDS of walking means caught.
constexpr float STUCK_DISTANCE = 2.0f;
// With STUCK_DISTANCE this means an average speed under 4 units per second counts as caught.
constexpr float STUCK_SECONDS = 0.5f;
// Shorter than STUCK_SECONDS, so the bot walks straight again for about 0.1 s before progress is
// next measured.
constexpr float SIDESTEP_SECONDS = 0.4f;
// Standing this long this close to a goal that is not done: back off and come again.
constexpr float NEAR_GOAL = 8.0f;
constexpr float NEAR_GOAL_SECONDS = 1.5f;
constexpr float BACK_OFF_SECONDS = 0.5f;

// Measured in the x-y plane; z plays no part in ranges or routes.
float Distance(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Each layer number becomes one bit, so layer 8 would add 256. Enemies are not named here, so one
// standing in front of another does not block the line through its own layer.
int SightMask() {
    int mask = 0;
    for (const char* name : {"Wall", "Door", "Shield"}) mask |= 1 << Engine::Layers::NameToLayer(name);
    return mask;
}

// Clear means that nothing on the sight layers was hit, or that the hit is the target itself,
// which may carry a collider on one of them. Points closer than 0.01 return early, as the
// direction would otherwise divide by almost zero.
bool ClearRay(Vector3 from, Vector3 to, const Engine::SceneObject* target) {
    float distance = Distance(from, to);
    if (distance < 0.01f) return true;
    Engine::Vector2 dir{(to.x - from.x) / distance, (to.y - from.y) / distance};
    Engine::RaycastHit2D hit = Engine::Physics2D::Raycast({from.x, from.y}, dir, distance, SightMask());
    return !hit || hit.Object() == target;
}

// The gun sits beside the player's centre, so a line that grazes a wall corner is not clear: the
// middle ray and one on each side of it must pass.
bool ClearLine(Vector3 from, Vector3 to, const Engine::SceneObject* target) {
    float distance = Distance(from, to);
    if (distance < 0.01f) return true;
    // The line's direction turned by 90 degrees and scaled: from (0, 0) to (10, 0) it is (0, 3),
    // so the outer rays run at y = 3 and y = -3.
    Vector3 side{-(to.y - from.y) / distance * SHOT_HALF_WIDTH, (to.x - from.x) / distance * SHOT_HALF_WIDTH, 0.0f};
    return ClearRay(from, to, target) && ClearRay(from + side, to + side, target) && ClearRay(from - side, to - side, target);
}

// The null test must come first, because the refs in the enemy list can yield null. An inactive
// enemy is no target even when it is not dead.
bool LiveEnemy(const Enemy* enemy) { return enemy != nullptr && !enemy->IsDead() && enemy->Owner().ActiveInHierarchy(); }

// Calls visit with the owner object and position of each live enemy, then of each living shield
// transformer. It walks the enemy list itself and not a copy, so a visitor must not add or remove
// enemies.
template <typename Visit>
void ForEachTarget(Visit visit) {
    for (const Engine::Ref<Enemy>& ref : *Enemy::enemyList)
        if (LiveEnemy(ref.Get())) visit(ref->Owner(), ref->GetPosition());
    std::vector<ShieldFieldTransformer*> transformers;
    if (Engine::SceneObject* level = Engine::SceneObject::Find("/Level")) level->GetComponentsInChildren(transformers);
    for (ShieldFieldTransformer* t : transformers)
        if (t->IsAlive()) visit(t->Owner(), t->GetTransform().Position());
}

}  // namespace

// The new milestone keeps its default seenAt of -1, which Observe reads as not reached yet.
void PlaythroughBot::AddMilestone(std::string name, std::function<bool()> reached) {
    milestones.push_back({std::move(name), std::move(reached)});
}

bool PlaythroughBot::Play(float budgetSeconds) {
    // Setting the variable to any value turns tracing on. The player must already be in the scene,
    // since the trace subscribes to the shots here.
    if (std::getenv("PLAYTHROUGH_TRACE") != nullptr)
        Player::Instance()->Owner().GetComponent<PlayerMain>()->GetPlayerSwapAimNormal()->OnShoot.Subscribe(
            [](const void*, const CharacterAim_Base::OnShootEventArgs& e) {
                std::printf("SHOT %.2f from (%.1f, %.1f) to (%.1f, %.1f) hit %s\n", Engine::Time::GameTime(), e.gunEndPointPosition.x,
                            e.gunEndPointPosition.y, e.shootPosition.x, e.shootPosition.y,
                            e.hitObject ? e.hitObject->Name().c_str() : "-");
            });
    float end = Engine::Time::GameTime() + budgetSeconds;
    while (Engine::Time::GameTime() < end) {
        // A loop and not a single test, so goals that are already done are passed together without
        // spending a frame on each.
        while (goalIndex < goals.size() && goals[goalIndex].done()) {
            std::printf("[playthrough] %7.1f s  goal done: %s\n", Engine::Time::GameTime(), goals[goalIndex].name.c_str());
            ++goalIndex;
            // Makes Steer plan at once for the new goal, even if the last plan is still fresh.
            nextPlanTime = 0.0f;
        }
        // Must come before Frame, because Decide indexes goals with goalIndex unchecked. An empty
        // goal list therefore returns true straight away.
        if (goalIndex == goals.size()) return true;
        Frame();
        if (framesRun % 60 == 0 && std::getenv("PLAYTHROUGH_TRACE") != nullptr) std::printf("TRACE %s\n", Where().c_str());
    }
    return false;
}

// Builds the text piece by piece through one fixed buffer; snprintf cuts a piece that is too long
// instead of writing past the end.
std::string PlaythroughBot::Where() const {
    char text[200];
    Vector3 at = Player::Instance() != nullptr ? Player::Instance()->GetPosition() : Vector3{};
    std::snprintf(text, sizeof text, "goal '%s', player at (%.1f, %.1f), game time %.1f s",
                  goalIndex < goals.size() ? goals[goalIndex].name.c_str() : "(all done)", at.x, at.y,
                  Engine::Time::GameTime());
    std::string out = text;
    if (Player* player = Player::Instance(); player != nullptr && player->GetWeapon() != nullptr) {
        PlayerAim* aim = player->Owner().GetComponent<PlayerMain>()->GetPlayerSwapAimNormal()->GetPlayerAim();
        std::snprintf(text, sizeof text, "; time scale %.1f, health %d, ammo %d, %s", Engine::Time::TimeScale(), player->GetHealthSystem().GetHealth(),
                      player->GetWeapon()->GetAmmo(),
                      aim != nullptr && aim->GetState() == PlayerAim::State::Reloading ? "reloading" : "not reloading");
        out += text;
        if (const KeyHolder* keys = player->Owner().GetComponent<KeyHolder>()) {
            out += ", keys";
            for (Key::KeyType key : keys->GetKeyList()) out += std::string(" ") + Key::Name(key);
        }
    }
    // At most four points, starting with the one Steer is walking to.
    for (size_t i = routeIndex; i < route.size() && i < routeIndex + 4; ++i) {
        std::snprintf(text, sizeof text, "%s(%.1f, %.1f)", i == routeIndex ? "; route ahead " : " ", route[i].x, route[i].y);
        out += text;
    }
    // Uses the same ClearLine test as FindTarget but no range limit, so a target can read "in
    // sight" and still be too far to shoot.
    ForEachTarget([&](const Engine::SceneObject& object, Vector3 position) {
        const Enemy* enemy = object.GetComponent<Enemy>();
        const IEnemyBehaviour* behaviour = enemy != nullptr ? enemy->GetBehaviour() : nullptr;
        std::snprintf(text, sizeof text, "; live target '%s' at (%.1f, %.1f)%s%s%s", object.Name().c_str(), position.x,
                      position.y, ClearLine(at, position, &object) ? " in sight" : "", behaviour != nullptr ? " state " : "",
                      behaviour != nullptr ? behaviour->StateName() : "");
        out += text;
    });
    return out;
}

// The order matters: input is written before the session's frame so that this frame acts on it,
// and Observe runs last so that it sees the result.
void PlaythroughBot::Frame() {
    Input::BeginFrame();
    // Taps last one frame.
    for (KeyCode key : {KeyCode::Space, KeyCode::R, KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3})
        Input::SetKey(key, false);
    if (Player::Instance() != nullptr) Decide();
    session.GetRuntime().Frame(DT);
    ++framesRun;
    Observe();
}

// Sets the joystick by priority: stand and shoot during a hunt, walk to a hunt target, back off,
// walk to the goal. Needs a player and a goalIndex inside the list.
void PlaythroughBot::Decide() {
    const Goal& goal = goals[goalIndex];
    Vector3 me = Player::Instance()->GetPosition();
    Vector3 target;
    bool inSight = FindTarget(me, target);
    Vector3 huntAt;
    if (goal.hunt && inSight) {
        // Steer copes with an empty route by heading straight for its target until the next plan
        // is due.
        route.clear();
        Input::SetScriptedJoystick(Engine::Vector2{0.0f, 0.0f});
    } else if (goal.hunt && FindHuntTarget(goal.where(), huntAt)) {
        Steer(huntAt);
    } else if (Engine::Time::GameTime() < backOffUntil) {
        // A trigger reacts to entering it: step out and walk in again.
        Vector3 away = me - goal.where();
        // The lower bound avoids a division by zero when the player stands exactly on the goal;
        // the joystick then stays at rest.
        float d = std::max(Distance(me, goal.where()), 0.01f);
        Input::SetScriptedJoystick(Engine::Vector2{away.x / d, away.y / d});
    } else {
        float now = Engine::Time::GameTime();
        // Holds the last time the player was far from the goal. Arriving at 10.0 s, the bot backs
        // off just after 11.5 s until about 12.0 s.
        if (Distance(me, goal.where()) > NEAR_GOAL) nearGoalSince = now;
        if (now - nearGoalSince > NEAR_GOAL_SECONDS) {
            backOffUntil = now + BACK_OFF_SECONDS;
            // Starts the next wait at the end of the step back, so the retreat does not count as
            // time spent near the goal.
            nearGoalSince = backOffUntil;
        }
        Steer(goal.where());
    }
    ChooseWeapon();
    AimAndFire(inSight, target);
    Dodge();
}

// Follows the stored route, replanning when it is old or the target has moved, and turns the next
// point into a joystick direction. Without a grid the route is the target alone, a straight walk.
void PlaythroughBot::Steer(Vector3 target) {
    // The player's body is a circle at its feet: that is what must pass between walls.
    Vector3 me = Player::Instance()->GetPosition() + Vector3{0.0f, FEET_OFFSET, 0.0f};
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
    // Here the feet are on the point, so the player's position lies about 3 above it, still within
    // NEAR_GOAL.
    if (distance < 0.5f) {
        Input::SetScriptedJoystick(Engine::Vector2{0.0f, 0.0f});
        return;
    }
    Engine::Vector2 dir{(next.x - me.x) / distance, (next.y - me.y) / distance};
    // Caught on a corner the grid does not see (a prop smaller than two nodes): side-step for a
    // moment, as a player would, to the other side each time.
    if (now >= progressCheckTime) {
        // Compares with the place noted at the last check, not with the last frame, so slow but
        // steady walking passes.
        if (Distance(me, progressFrom) < STUCK_DISTANCE) {
            sidestepUntil = now + SIDESTEP_SECONDS;
            sidestepSign = -sidestepSign;
        }
        progressFrom = me;
        progressCheckTime = now + STUCK_SECONDS;
    }
    // Half the forward direction plus a full step sideways: heading (1, 0) gives (0.5, 1) for sign
    // 1 and (0.5, -1) for sign -1. Both parts are computed from the old dir before it is replaced.
    if (now < sidestepUntil) dir = {dir.x * 0.5f - dir.y * sidestepSign, dir.y * 0.5f + dir.x * sidestepSign};
    Input::SetScriptedJoystick(dir);
}

// Prefers the rifle, then the shotgun, and falls back to the pistol. Nothing is pressed when the
// best one is already held; otherwise Frame releases the key on the next frame.
void PlaythroughBot::ChooseWeapon() {
    Player* player = Player::Instance();
    Weapon* best = player->CanUseRifle()     ? &player->GetWeaponRifle()
                   : player->CanUseShotgun() ? &player->GetWeaponShotgun()
                                             : &player->GetWeaponPistol();
    if (player->GetWeapon() == best) return;
    KeyCode key = best == &player->GetWeaponRifle()     ? KeyCode::Alpha3
                  : best == &player->GetWeaponShotgun() ? KeyCode::Alpha2
                                                        : KeyCode::Alpha1;
    Input::SetKey(key, true);
}

void PlaythroughBot::AimAndFire(bool inSight, Vector3 target) {
    Player* player = Player::Instance();
    Vector3 me = player->GetPosition();
    Weapon* weapon = player->GetWeapon();
    PlayerAim* aim = player->Owner().GetComponent<PlayerMain>()->GetPlayerSwapAimNormal()->GetPlayerAim();
    bool reloading = aim != nullptr && aim->GetState() == PlayerAim::State::Reloading;
    // Shots fly on past the pointer, so a target behind a button is shot by pointing short of it.
    if (inSight) inSight = PointTowards(me, target);
    if (weapon == nullptr) return;
    // Reloads an empty weapon at once and a partly used one when there is nothing to shoot, which
    // includes a target whose pointer positions are all covered.
    if (!reloading && (weapon->GetAmmo() == 0 || (!inSight && weapon->CanReload()))) Input::SetKey(KeyCode::R, true);
    // The rifle fires while held; the other weapons once per press.
    bool held = weapon->GetWeaponType() == Weapon::WeaponType::Rifle;
    // For single-shot weapons this alternates true and false, giving a fresh press every second
    // frame. Losing the target or reloading releases the button for the rifle too.
    firePressed = inSight && !reloading && (held || !firePressed);
    Input::SetPointerButton(0, firePressed);
}

bool PlaythroughBot::PointTowards(Vector3 from, Vector3 target) const {
    Engine::Camera* camera = Engine::Camera::Main();
    auto* ui = session.GetRuntime().FindSystem<Engine::UiSystem>();
    if (camera == nullptr) return false;
    // All four points lie on one line, so the aim direction stays the same. For a target 40 units
    // away they are 40, 28, 20 and 14 units out.
    for (float part : {1.0f, 0.7f, 0.5f, 0.35f}) {
        Vector3 world = from + (target - from) * part;
        Vector3 screen = camera->WorldToScreenPoint({world.x, world.y, 0.0f});
        if (ui != nullptr && ui->Raycast({screen.x, screen.y}, nullptr, true) != nullptr) continue;
        Input::SetPointerPosition({screen.x, screen.y});
        return true;
    }
    return false;
}

// Presses the roll key once when a turret's visible aim turns red. The flag covers all turrets
// together, so a second one turning red while the first still is causes no further roll.
void PlaythroughBot::Dodge() {
    bool red = false;
    for (const Engine::Ref<Enemy>& ref : *Enemy::enemyList) {
        if (!LiveEnemy(ref.Get()) || ref->Owner().GetComponent<EnemyTurretLogic>() == nullptr) continue;
        if (auto* lines = ref->Owner().GetComponentInChildren<AimingShoot>(); lines != nullptr && lines->IsAimShown())
            red = red || lines->IsRed();
    }
    if (red && !turretWasRed) {
        Input::SetKey(KeyCode::Space, true);
        ++dodges;
    }
    turretWasRed = red;
}

// Starting best at the range drops anything farther, and testing the distance first spares the
// rays for targets that cannot win. The result in `at` is unchanged when nothing is found.
bool PlaythroughBot::FindTarget(Vector3 from, Vector3& at) const {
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

bool PlaythroughBot::FindHuntTarget(Vector3 from, Vector3& at) const {
    // Shield transformers first: while they stand, the shields keep the turret out of reach.
    int bestRank = 2;
    float best = HUNT_RANGE;
    ForEachTarget([&](const Engine::SceneObject& object, Vector3 position) {
        int rank = object.GetComponent<ShieldFieldTransformer>() != nullptr ? 0 : 1;
        float d = Distance(from, position);
        // A better rank wins at any distance inside the range: a transformer at 120 replaces an
        // enemy at 20. The separate range test is needed because the rank comparison alone ignores
        // distance.
        if (d < HUNT_RANGE && (rank < bestRank || (rank == bestRank && d < best))) {
            bestRank = rank;
            best = d;
            at = position;
        }
    });
    return bestRank < 2;
}

void PlaythroughBot::Observe() {
    Player* player = Player::Instance();
    if (player == nullptr) return;
    int health = player->GetHealthSystem().GetHealth();
    // Adds up losses and ignores healing: 100, 80, 90, 70 counts as 40. The first reading, with
    // lastHealth at -1, sets the baseline.
    if (lastHealth >= 0 && health < lastHealth) damageSinceMilestone += lastHealth - health;
    lastHealth = health;
    for (Milestone& m : milestones) {
        // Once seen, a milestone is never asked again, so its condition may turn false later.
        if (m.seenAt >= 0.0f || !m.reached()) continue;
        m.seenAt = Engine::Time::GameTime();
        m.damageBefore = damageSinceMilestone;
        // A second milestone reached in the same frame therefore records 0 damage.
        damageSinceMilestone = 0;
        std::printf("[playthrough] %7.1f s  %-22s (damage taken since the last milestone: %d, health %d)\n", m.seenAt,
                    m.name.c_str(), m.damageBefore, health);
    }
}
