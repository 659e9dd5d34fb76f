/*
 * Wires up a level at start: camera, path grid, weapon display and the delayed start door. After
 * that OnUpdate handles the pause and debug keys and lets LevelSpeed follow each frame. The grid
 * lives in scene-local storage and is reached through gridPathfinding(), while the nested
 * PlayerTarget lets spawned enemies aim at and hurt the player through the targetable interface.
 */
#include "game/flow/GameHandler_Setup.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/SceneState.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Settings.h"
#include "game/assets/GameAssets.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyMain.h"
#include "game/enemies/EnemyTargeting.h"
#include "game/flow/LevelSpeed.h"
#include "game/flow/UI_Controls.h"
#include "game/kit/FunctionTimer.h"
#include "game/kit/Sound_Manager.h"
#include "game/kit/UtilsClass.h"
#include "game/player/PadAim.h"
#include "game/player/PlayerActions.h"

using GridPathfindingSystem::GridPathfinding;

namespace {

// The grid of the loaded level; it goes with the scene.
Engine::SceneLocal<std::unique_ptr<GridPathfinding>> grid;

}  // namespace

// Null until BuildGrid has run, and still null afterwards if the corner markers are missing, so
// callers must check.
GridPathfinding* GameHandler_Setup::gridPathfinding() { return grid->get(); }

void GameHandler_Setup::OnCreate() { instance = this; }

void GameHandler_Setup::OnStart() {
    Sound_Manager::Init();
    if (cameraFollow)
        cameraFollow->Setup([this] { return GetCameraPosition(); }, [] { return CAMERA_ZOOM; }, true, true);
    BuildGrid();
    if (uiWeapon && player) {
        // The event reports only later changes, so the weapon already held is shown by hand first.
        if (Weapon* weapon = player->GetWeapon()) uiWeapon->SetWeapon(*weapon);
        else Engine::Log::Error("GameHandler_Setup: the player has no weapon on the bootstrap's first frame");
        // The callback captures `this`, so OnDestroy has to unsubscribe it.
        weaponSubscription = player->OnWeaponChanged.Subscribe([this](const void*, const Engine::EventArgs&) {
            if (uiWeapon && player && player->GetWeapon() != nullptr) uiWeapon->SetWeapon(*player->GetWeapon());
        });
    }
    Engine::Ref<DoorAnims> door = doorAnims;
    Quillfen::Utils::FunctionTimer::Create([door] {
        if (door) door->OpenDoor();
    }, START_DOOR_DELAY);
}

// Needs the two corner children; without them it logs an error and leaves the grid unset. The wall
// layer index becomes a one-bit mask, so layer 8 gives 256.
void GameHandler_Setup::BuildGrid() {
    Engine::Transform* lowerLeft = GetTransform().Find("PathfindingLowerLeft");
    Engine::Transform* upperRight = GetTransform().Find("PathfindingUpperRight");
    if (lowerLeft == nullptr || upperRight == nullptr) {
        Engine::Log::Error("GameHandler_Setup: '" + Owner().Path() +
                           "' lacks the children PathfindingLowerLeft and PathfindingUpperRight; no path grid");
        return;
    }
    *grid = std::make_unique<GridPathfinding>(lowerLeft->Position(), upperRight->Position(), GRID_NODE_SIZE);
    (*grid)->RaycastWalkable(1 << (GameAssets::i()->wallLayer % 32));
    // Doors are marked after the wall raycast, on a grid whose walkability is already laid out.
    DoorAnims::MarkAllOnGrid(**grid);
}

void GameHandler_Setup::OnDestroy() {
    // An id of 0 means OnStart never subscribed, as when the weapon display or the player was
    // missing.
    if (weaponSubscription != 0 && player) player->OnWeaponChanged.Unsubscribe(weaponSubscription);
    weaponSubscription = 0;
}

// Moves from the followed position toward the aim point by the fraction MOUSE_LEAN: 0 would stay
// on the followed object, 1 would sit on the aim point. With nothing to follow it returns the
// origin.
Engine::Vector3 GameHandler_Setup::GetCameraPosition() const {
    if (!followTransform) return {};
    Engine::Vector3 p = followTransform->GetTransform().Position();
    if (!cameraPositionWithMouse) return p;
    Engine::Vector3 m = PadAim::AimPoint(p);
    return p + (m - p) * MOUSE_LEAN;
}

void GameHandler_Setup::OnUpdate() {
    using Engine::Input;
    using Engine::KeyCode;
    // Losing the focus or going to the background pauses a running level as the pause key does (a
    // paused one keeps the screen it shows); coming back does not resume by itself.
    bool suspended = Input::AppDeactivated() && Engine::Time::TimeScale() > 0.0f;
    // Only the focus case requires running time; the pause keys also work while paused and show
    // the overlay again.
    if (Input::GetKeyDown(KeyCode::Escape) || PlayerActions::Pressed(PlayerSettings::Action::Pause) || suspended) {
        PauseGame();
        if (UI_Controls* overlay = UI_Controls::Instance()) overlay->Show();
    }
    if (Input::GetKeyDown(KeyCode::F9) && Engine::Time::TimeScale() > 0.0f && DebugKeysAllowed()) SpawnEnemy();
    LevelSpeed::Follow();
}

bool GameHandler_Setup::DebugKeysAllowed() {
#ifndef NDEBUG
    return true;
#else
    // In release builds the debug key is off unless the stored setting is exactly 1.
    return Engine::Settings::GetInt(DEBUG_KEYS_SETTING, 0) == 1;
#endif
}

void GameHandler_Setup::PauseGame() {
    Engine::Time::SetTimeScale(0.0f);
    Engine::Log::Info("Game paused");
}

void GameHandler_Setup::ResumeGame() {
    // The time scale is left to LevelSpeed and not simply set to 1 here.
    LevelSpeed::Resume();
    Engine::Log::Info("Game resumed");
}

// Returns null without a player or when creation fails. An enemy that has no targeting component
// is still returned, just without a target source.
Enemy* GameHandler_Setup::SpawnEnemy() {
    if (!player) return nullptr;
    Engine::Vector3 at = player->GetPosition() + Quillfen::Utils::UtilsClass::GetRandomDir() * SPAWN_ENEMY_DISTANCE;
    Enemy* enemy = Enemy::Create(at, Enemy::EnemyType::Archer);
    if (enemy == nullptr) return nullptr;
    if (EnemyTargeting* targeting = enemy->GetEnemyMain()->GetEnemyTargeting()) {
        Engine::Ref<GameHandler_Setup> self = this;
        // Handing out &playerTarget is valid only while this handler exists, because it is a
        // member. The Ref and the player are therefore tested again on every call, and the enemy
        // gets no target once either is gone.
        targeting->SetGetTarget([self]() -> IEnemyTargetable* { return self && self->player ? &self->playerTarget : nullptr; });
    }
    return enemy;
}

Engine::SceneObject* GameHandler_Setup::PlayerTarget::GetSceneObject() {
    return setup.player ? &setup.player->Owner() : nullptr;
}

Engine::Vector3 GameHandler_Setup::PlayerTarget::GetPosition() {
    // Without a player this yields the origin, which cannot be told apart from a real position
    // there.
    return setup.player ? setup.player->GetPosition() : Engine::Vector3{};
}

void GameHandler_Setup::PlayerTarget::Damage(Enemy* attacker, float damageMultiplier) {
    // The player's Damage takes a scene object, so the attacker is passed as its owner, or null
    // when there is none.
    if (setup.player) setup.player->Damage(attacker != nullptr ? &attacker->Owner() : nullptr, damageMultiplier);
}
