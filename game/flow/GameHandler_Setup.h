#pragma once
// The level bootstrap: on its first frame it starts the sound, puts the camera on the player, builds
// the path grid between the markers "PathfindingLowerLeft" and "PathfindingUpperRight" (walls and
// closed doors unwalkable), binds the weapon display to the player's weapon and opens the start door
// after 3 s; every frame it pauses on Escape, the pause action (Tab, pad start) and losing the
// focus, and, where debug keys are allowed, takes F9 for a test enemy. It owns pause and resume.

#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/encounters/DoorAnims.h"
#include "game/enemies/IEnemyTargetable.h"
#include "game/pathfinding/GridPathfinding.h"
#include "game/player/CameraFollow.h"
#include "game/player/Player.h"
#include "game/player/UI_Weapon.h"

class Enemy;

class GameHandler_Setup : public Engine::Component {
    ROLLFIRE_COMPONENT(GameHandler_Setup)
public:
    // The player's first-frame step selects the weapon this bootstrap shows, so the bootstrap's steps
    // run after every component of the default order (0), the player's among them.
    static constexpr int EXECUTION_ORDER = 100;
    static constexpr float GRID_NODE_SIZE = 5.0f;
    static constexpr float CAMERA_ZOOM = 60.0f;
    static constexpr float MOUSE_LEAN = 0.3f;
    static constexpr float START_DOOR_DELAY = 3.0f;
    static constexpr float SPAWN_ENEMY_DISTANCE = 40.0f;
    // Settings key (1 = on) that allows the debug keys in any build; development builds allow them.
    static constexpr const char* DEBUG_KEYS_SETTING = "debugKeys";

    static GameHandler_Setup* Instance() { return instance.Get(); }
    // The level's path grid (none before the bootstrap's first frame).
    static GridPathfindingSystem::GridPathfinding* gridPathfinding();

    Engine::Ref<Quillfen::Components::CameraFollow> cameraFollow;
    Engine::Ref<Engine::SceneObject> followTransform;
    bool cameraPositionWithMouse = false;
    Engine::Ref<UI_Weapon> uiWeapon;
    Engine::Ref<Player> player;
    Engine::Ref<DoorAnims> doorAnims;

    int ExecutionOrder() const override { return EXECUTION_ORDER; }
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    void PauseGame();
    void ResumeGame();
    // A test archer 40 units from the player in a random direction, aimed at this level's player.
    // Returns the new enemy (none when the registry has no archer).
    Enemy* SpawnEnemy();

    Engine::Vector3 GetCameraPosition() const;
    static bool DebugKeysAllowed();

private:
    static inline Engine::Ref<GameHandler_Setup> instance;

    void BuildGrid();

    // This bootstrap's player as an enemy's target.
    class PlayerTarget : public IEnemyTargetable {
    public:
        explicit PlayerTarget(GameHandler_Setup& setup) : setup(setup) {}
        Engine::SceneObject* GetSceneObject() override;
        Engine::Vector3 GetPosition() override;
        void Damage(Enemy* attacker, float damageMultiplier) override;

    private:
        GameHandler_Setup& setup;
    };

    PlayerTarget playerTarget{*this};
    Engine::SubscriptionId weaponSubscription = 0;
};
