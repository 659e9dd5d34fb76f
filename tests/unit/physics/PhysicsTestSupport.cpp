/*
 * Builds the runtime the physics tests share and the small objects they place in it. Object
 * creates a bare object; Wall and Ball add shapes to it, and TriggerBox turns a Wall into a
 * trigger. Drive works only on an object that already has a body.
 */
#include "tests/unit/physics/PhysicsTestSupport.h"

#include "engine/core/Time.h"

namespace PhysicsTest {

using namespace Engine;

PhysicsFixture::PhysicsFixture() {
    runtime = std::make_unique<Runtime>();
    PhysicsSystem::Settings settings;
    settings.loadCollisionMatrix = false;
    // Not owned: the pointer is valid only while the runtime lives.
    physics = &runtime->AddSystem<PhysicsSystem>(settings);
}

PhysicsFixture::~PhysicsFixture() {
    // The runtime goes first, then the static Physics2D settings, which would otherwise carry over
    // into the next test.
    runtime.reset();
    Physics2D::SetQueriesHitTriggers(false);
    Physics2D::ResetCollisionMatrix();
}

void PhysicsFixture::Step(int frames) {
    for (int i = 0; i < frames; ++i) runtime->Frame(STEP);
}

SceneObject* PhysicsFixture::Object(const std::string& name, Vector2 position, int layer) {
    SceneObject* o = World().CreateObject(name);
    o->SetLayer(layer);
    o->GetTransform().SetPosition({position.x, position.y, 0.0f});
    return o;
}

SceneObject* PhysicsFixture::Wall(const std::string& name, Vector2 center, Vector2 size, int layer) {
    SceneObject* o = Object(name, center, layer);
    o->AddComponent<BoxCollider2D>()->SetSize(size);
    return o;
}

SceneObject* PhysicsFixture::Ball(const std::string& name, Vector2 position, float radius, int layer,
                                  RigidbodyType2D type) {
    SceneObject* o = Object(name, position, layer);
    auto* rb = o->AddComponent<Rigidbody2D>();
    rb->SetBodyType(type);
    o->AddComponent<CircleCollider2D>()->SetRadius(radius);
    return o;
}

VelocityDriver* PhysicsFixture::Drive(SceneObject* object, Vector2 velocity) {
    auto* driver = object->GetComponent<VelocityDriver>();
    // A second call reuses the driver, so it changes the speed instead of adding a rival driver.
    if (driver == nullptr) driver = object->AddComponent<VelocityDriver>();
    driver->velocity = velocity;
    // Gives the body its speed before the first fixed step.
    object->GetComponent<Rigidbody2D>()->SetVelocity(velocity);
    return driver;
}

SceneObject* PhysicsFixture::TriggerBox(const std::string& name, Vector2 center, Vector2 size, int layer) {
    SceneObject* o = Wall(name, center, size, layer);
    o->GetComponent<BoxCollider2D>()->SetTrigger(true);
    return o;
}

}  // namespace PhysicsTest
