/*
 * Prepares the seeded test room and records shot times for each test, and offers teleporting and
 * position reads so a test can drop the player on an object and check the result.
 */
#include "tests/scene/player/PlayerRoomFixture.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"

void PlayerRoom::SetUp() {
    Engine::Random::Shared().SetSeed(7);
    ASSERT_TRUE(session.Load("PlayerTestRoom"));
    Script(R"({"events": []})");
    Run(2);
    // The fixture's accessors dereference this instance, so SetUp must stop here when the room has
    // no player.
    ASSERT_NE(Player::Instance(), nullptr);
    Swap().OnShoot.Subscribe([this](const void*, const CharacterAim_Base::OnShootEventArgs&) {
        shots.push_back(Engine::Time::GameTime());
    });
}

void PlayerRoom::Teleport(float x, float y) { Main().GetPlayerRigidbody2D()->SetPosition({x, y}); }

Engine::SceneObject* PlayerRoom::StepOnto(const char* objectName) {
    Engine::SceneObject* target = Engine::SceneObject::Find(objectName);
    if (target == nullptr) return nullptr;
    Engine::Vector3 at = target->GetTransform().Position();
    Teleport(at.x, at.y);
    Run(2);
    return target;
}

float PlayerRoom::X() const { return P().GetPosition().x; }
float PlayerRoom::Y() const { return P().GetPosition().y; }
