#pragma once
// The "EnemyTestRoom" scene, headless, with its waves stopped and its turret asleep, so that each
// test sets up its own fight. Input goes through the real input path (scripts, keys).
//
// Room walls (world units): the border; a centre block x −20…20, y −10…10; pillars at x −70…−60 and
// 60…70 for y −40…40 with arms to x −30 / 30 along y 30…40 and −40…−30. The rows y 40…70 and
// −70…−40 are open from wall to wall.

#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyMain.h"
#include "game/enemies/EnemyTestRoom.h"
#include "game/player/Player.h"
#include "game/player/PlayerMain.h"
#include "tests/support/ScriptedScene.h"

// A target the test places by hand; it records the hits it takes.
class HandTarget final : public IEnemyTargetable {
public:
    Engine::Vector3 position;
    int hits = 0;
    Engine::SceneObject* GetSceneObject() override { return nullptr; }
    Engine::Vector3 GetPosition() override { return position; }
    void Damage(Enemy*, float) override { ++hits; }
};

class EnemyRoom : public TestSupport::ScriptedScene {
protected:
    void SetUp() override;

    // Creates an enemy of the kind (not yet started: it starts on the next frame run).
    Enemy& Spawn(Enemy::EnemyType type, float x, float y);
    // The scene's turret, woken (its targeting on).
    Enemy& WakeTurret();
    void Teleport(float x, float y);
    // Live objects carrying the component type (read before the frame's end).
    template <typename T>
    std::vector<T*> All() const {
        std::vector<T*> found;
        for (Engine::SceneObject* object : Objects())
            if (T* c = object->GetComponent<T>(); c != nullptr && !object->IsDestroyRequested()) found.push_back(c);
        return found;
    }
    // Sources playing a clip whose name starts with `prefix`.
    int Playing(const std::string& prefix) const;

    Player& P() const { return *Player::Instance(); }
    PlayerMain& Main() const { return *P().Owner().GetComponent<PlayerMain>(); }
    EnemyTestRoom& Room() const;
    Engine::Vector3 PlayerPosition() const { return P().GetPosition(); }

private:
    std::vector<Engine::SceneObject*> Objects() const;
};
