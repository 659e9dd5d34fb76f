/*
 * Sets up a repeatable fight: SetUp fixes the random seed, loads the room, then stops the waves
 * and the turret's targeting before any frame runs. The helpers look up the room, turret and
 * player anew at each call, so the fixture stores no pointer to them.
 */
#include "tests/scene/enemies/EnemyRoomFixture.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/World.h"
#include "game/enemies/EnemyTargeting.h"

void EnemyRoom::SetUp() {
    Engine::Random::Shared().SetSeed(11);
    ASSERT_TRUE(session.Load("EnemyTestRoom"));
    Room().StopWaves();
    Engine::SceneObject* turret = Engine::SceneObject::Find("/Turret");
    ASSERT_NE(turret, nullptr);
    turret->GetComponent<EnemyTargeting>()->SetEnabled(false);
    Script(R"({"events": []})");
    Run(2);
    // P() and the helpers built on it dereference the player unchecked; a failed assertion here
    // keeps the test body from running.
    ASSERT_NE(Player::Instance(), nullptr);
}

Enemy& EnemyRoom::Spawn(Enemy::EnemyType type, float x, float y) {
    Enemy* enemy = Enemy::Create({x, y, 0}, type);
    EXPECT_NE(enemy, nullptr);
    return *enemy;
}

Enemy& EnemyRoom::WakeTurret() {
    Engine::SceneObject* turret = Engine::SceneObject::Find("/Turret");
    turret->GetComponent<EnemyTargeting>()->SetEnabled(true);
    return *turret->GetComponent<Enemy>();
}

void EnemyRoom::Teleport(float x, float y) {
    Main().GetPlayerRigidbody2D()->SetPosition({x, y});
    P().GetTransform().SetPosition({x, y, 0});
}

EnemyTestRoom& EnemyRoom::Room() const {
    return *Engine::SceneObject::Find("/EnemyTestRoom")->GetComponent<EnemyTestRoom>();
}

// The pointers are borrowed from the world; with no current world the list is empty.
std::vector<Engine::SceneObject*> EnemyRoom::Objects() const {
    std::vector<Engine::SceneObject*> out;
    if (Engine::World* world = Engine::World::Current())
        for (const auto& object : world->Objects()) out.push_back(object.get());
    return out;
}

int EnemyRoom::Playing(const std::string& prefix) const {
    int n = 0;
    // rfind from position 0 matches only at the name's start: "Shot" counts "Shot2", not
    // "BigShot".
    for (Engine::AudioSource* source : Engine::AudioSource::Live())
        if (source->clip != nullptr && source->IsPlaying() && source->clip->Name().rfind(prefix, 0) == 0) ++n;
    return n;
}
