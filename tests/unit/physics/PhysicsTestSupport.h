#pragma once
// A headless runtime with a physics system, and helpers that build bodies and walls in code.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace PhysicsTest {

constexpr float STEP = 1.0f / 60.0f;

// Counts trigger entries and remembers who entered (by object name).
class TriggerRecorder final : public Engine::Component {
    ROLLFIRE_COMPONENT(TriggerRecorder)
public:
    void OnTriggerEnter(Engine::Collider2D& other) override {
        ++count;
        others.push_back(other.Owner().Name());
        if (log != nullptr) log->push_back(Owner().Name() + "<" + other.Owner().Name());
        if (onEnter) onEnter(other);
    }
    int count = 0;
    std::vector<std::string> others;
    std::vector<std::string>* log = nullptr;
    std::function<void(Engine::Collider2D&)> onEnter;
};

// Sets its body's velocity every fixed step, as the player's movement does.
class VelocityDriver final : public Engine::Component {
    ROLLFIRE_COMPONENT(VelocityDriver)
public:
    void OnFixedUpdate() override {
        if (auto* rb = Owner().GetComponent<Engine::Rigidbody2D>()) rb->SetVelocity(velocity);
    }
    Engine::Vector2 velocity;
};

class PhysicsFixture : public ::testing::Test {
protected:
    PhysicsFixture();
    ~PhysicsFixture() override;

    Engine::World& World() { return runtime->GetWorld(); }
    Engine::PhysicsSystem& Physics() { return *physics; }
    // One frame of 1/60 s: exactly one fixed step.
    void Step(int frames = 1);

    Engine::SceneObject* Object(const std::string& name, Engine::Vector2 position, int layer = 0);
    // A static box wall centred at `center`.
    Engine::SceneObject* Wall(const std::string& name, Engine::Vector2 center, Engine::Vector2 size, int layer = 0);
    // A dynamic body with a circle of `radius`.
    Engine::SceneObject* Ball(const std::string& name, Engine::Vector2 position, float radius, int layer = 0,
                              Engine::RigidbodyType2D type = Engine::RigidbodyType2D::Dynamic);
    // Sets the body's velocity now and at every fixed step (as the player's movement does).
    VelocityDriver* Drive(Engine::SceneObject* object, Engine::Vector2 velocity);
    // A static trigger box.
    Engine::SceneObject* TriggerBox(const std::string& name, Engine::Vector2 center, Engine::Vector2 size, int layer = 0);

    std::unique_ptr<Engine::Runtime> runtime;
    Engine::PhysicsSystem* physics = nullptr;
};

}  // namespace PhysicsTest
