/*
 * Runs the engine's rigid bodies through whole simulation steps and checks that body, transform,
 * colliders and queries agree afterwards. A test builds its objects with the fixture's helpers,
 * gives them a velocity, force or move, calls Step and reads the results back. Velocities and
 * impulses show at once, while a position change reaches the other side only in a step, so the
 * place of each Step call matters. The later tests cover lifetime: disabling, deactivating,
 * destroying, and running with the physics system gone.
 */
#include <cmath>

#include "tests/unit/physics/PhysicsTestSupport.h"

namespace PhysicsTest {
namespace {

using namespace Engine;

using RigidbodyTest = PhysicsFixture;

// At 60 steps a second each step adds 250 / 60 units, so the x tolerance leaves room for 60
// roundings. The tighter y check would also show any gravity acting on the body.
TEST_F(RigidbodyTest, VelocityMovesTheBodyAndTheTransform) {
    SceneObject* ball = Ball("ball", {0, 0}, 5);
    Drive(ball, {250, 0});
    Step(60);  // one second
    EXPECT_NEAR(ball->GetTransform().Position().x, 250.0f, 0.01f);
    EXPECT_NEAR(ball->GetTransform().Position().y, 0.0f, 1e-4f);
    EXPECT_NEAR(ball->GetComponent<Rigidbody2D>()->Position().x, 250.0f, 0.01f);
    EXPECT_NEAR(ball->GetComponent<Rigidbody2D>()->Velocity().x, 250.0f, 1e-3f);
}

TEST_F(RigidbodyTest, BodyDrivenByVelocityStopsAtAWall) {
    Wall("wall", {100, 0}, {20, 200});  // face at x = 90
    SceneObject* ball = Ball("ball", {0, 0}, 5);
    Drive(ball, {250, 0});
    // Without the wall, 120 steps would carry the ball to x = 500.
    Step(120);
    float x = ball->GetTransform().Position().x;
    EXPECT_LE(x, 85.0f + 0.05f);  // radius 5 against the face, no tunnelling
    // The lower bound catches a ball that stops early or is thrown back from the wall.
    EXPECT_GT(x, 84.0f);          // within Box2D's contact skin of the face
    // Keeps pushing, stays put.
    Step(30);
    // Compared with the earlier x rather than with 85, so that slow creep into the wall shows up.
    // Drive keeps supplying the velocity during these steps.
    EXPECT_NEAR(ball->GetTransform().Position().x, x, 0.05f);
}

TEST_F(RigidbodyTest, FastBodyDoesNotTunnelThroughAThinWall) {
    Wall("wall", {100, 0}, {2, 200});
    SceneObject* ball = Ball("ball", {0, 0}, 2);
    // The wall spans x = 99 to 101, far thinner than one step's travel, and an unhindered ball
    // would end at x = 1500.
    Drive(ball, {3000, 0});  // 50 units per step
    Step(30);
    EXPECT_LT(ball->GetTransform().Position().x, 99.0f);
}

TEST_F(RigidbodyTest, MovePositionTeleportsAtTheNextStep) {
    SceneObject* ball = Ball("ball", {0, 0}, 5);
    auto* rb = ball->GetComponent<Rigidbody2D>();
    // A known velocity of zero, so that the check after the step can tell the body's own velocity
    // from the one the move needed.
    rb->SetVelocity({0, 0});
    rb->MovePosition({5, 3});
    // Not before the step.
    EXPECT_EQ(rb->Position(), Vector2(0, 0));
    EXPECT_EQ(ball->GetTransform().Position().x, 0.0f);
    // The request waits in the body: position and transform keep their old values until a step
    // consumes it.
    EXPECT_TRUE(rb->HasPendingMove());
    Step();
    EXPECT_FALSE(rb->HasPendingMove());
    EXPECT_NEAR(ball->GetTransform().Position().x, 5.0f, 1e-3f);
    EXPECT_NEAR(ball->GetTransform().Position().y, 3.0f, 1e-3f);
    // Its own velocity comes back: it does not keep flying.
    EXPECT_NEAR(rb->Velocity().x, 0.0f, 1e-4f);
    // A move of 5 units in one step equals 300 units per second. Were that speed kept, ten more
    // steps would take the ball to x = 55.
    Step(10);
    EXPECT_NEAR(ball->GetTransform().Position().x, 5.0f, 1e-3f);
}

TEST_F(RigidbodyTest, MovePositionKeepsTheWalkingVelocityAfterwards) {
    SceneObject* ball = Ball("ball", {0, 0}, 5);
    auto* rb = ball->GetComponent<Rigidbody2D>();
    Drive(ball, {60, 0});
    Step();
    float before = ball->GetTransform().Position().x;
    // The first step brought the ball to x = 1, so the target is 6. The move replaces the walking
    // of that step and does not add to it, which would give 7.
    rb->MovePosition({before + 5, 0});  // a knockback of 5
    Step();
    EXPECT_NEAR(ball->GetTransform().Position().x, before + 5, 1e-3f);
    EXPECT_NEAR(rb->Velocity().x, 60.0f, 1e-3f);
    Step();
    // Walking resumes in the next step: 60 / 60 = 1 unit beyond the target, so x goes from 6 to 7.
    EXPECT_NEAR(ball->GetTransform().Position().x, before + 6, 1e-3f);
}

TEST_F(RigidbodyTest, MovePositionIntoAWallIsStoppedByIt) {
    Wall("wall", {20, 0}, {10, 100});  // face at x = 15
    SceneObject* ball = Ball("ball", {0, 0}, 5);
    // The target lies behind the wall, which ends at x = 25. The move has to collide on its way,
    // leaving the centre near 15 - 5 = 10.
    ball->GetComponent<Rigidbody2D>()->MovePosition({30, 0});
    // The second step makes sure that no rest of the move carries the ball on through the wall.
    Step(2);
    EXPECT_LT(ball->GetTransform().Position().x, 10.5f);
}

TEST_F(RigidbodyTest, LongMovePositionIsAPlainTeleport) {
    SceneObject* ball = Ball("ball", {0, 0}, 5);
    // About 539 units in a single step, which as a velocity would be over 32000 units per second.
    // The body must still arrive exactly, with no cap on the distance.
    ball->GetComponent<Rigidbody2D>()->MovePosition({500, -200});
    Step();
    EXPECT_NEAR(ball->GetTransform().Position().x, 500.0f, 1e-3f);
    EXPECT_NEAR(ball->GetTransform().Position().y, -200.0f, 1e-3f);
}

TEST_F(RigidbodyTest, MovePositionOnAKinematicBody) {
    // The argument before the body type is the layer. A kinematic body must reach its target in
    // one step just as a dynamic one does.
    SceneObject* k = Ball("k", {0, 0}, 5, 0, RigidbodyType2D::Kinematic);
    k->GetComponent<Rigidbody2D>()->MovePosition({-8, 4});
    Step();
    EXPECT_NEAR(k->GetTransform().Position().x, -8.0f, 1e-3f);
    EXPECT_NEAR(k->GetTransform().Position().y, 4.0f, 1e-3f);
}

TEST_F(RigidbodyTest, TransformMovedByCodeTeleportsTheBody) {
    SceneObject* ball = Ball("ball", {0, 0}, 5);
    auto* rb = ball->GetComponent<Rigidbody2D>();
    Drive(ball, {60, 0});
    // Ten steps first, so that the body has a position of its own that differs from the one
    // written to the transform next.
    Step(10);
    ball->GetTransform().SetPosition({-300, 40, 7});
    Step();
    // The new transform position is taken over before the step moves the body, so the step's 60 /
    // 60 = 1 unit is added to -300.
    EXPECT_NEAR(rb->Position().x, -299.0f, 1e-3f);
    EXPECT_NEAR(rb->Position().y, 40.0f, 1e-3f);
    EXPECT_NEAR(ball->GetTransform().Position().x, -299.0f, 1e-3f);
    EXPECT_EQ(ball->GetTransform().Position().z, 7.0f);  // z is the transform's own
}

TEST_F(RigidbodyTest, RotationWritesBackAndFreezeRotationHolds) {
    SceneObject* spinner = Ball("spinner", {0, 0}, 5);
    SceneObject* frozen = Ball("frozen", {100, 0}, 5);
    auto* spin = spinner->GetComponent<Rigidbody2D>();
    auto* lock = frozen->GetComponent<Rigidbody2D>();
    // Without damping the angular velocity stays constant, which lets the expected angle below be
    // a plain product of speed and time.
    spin->SetAngularDamping(0);
    lock->SetFreezeRotation(true);
    spin->AddTorque(30, ForceMode2D::Impulse);
    lock->AddTorque(30, ForceMode2D::Impulse);
    // An impulse acts immediately, so both angular velocities can be read before the first step.
    EXPECT_GT(spin->AngularVelocity(), 0.0f);
    EXPECT_EQ(lock->AngularVelocity(), 0.0f);
    Step(5);
    float expected = spin->AngularVelocity() * 5 * STEP;
    EXPECT_NEAR(spinner->GetTransform().LocalAngle(), expected, 1e-2f);
    EXPECT_EQ(frozen->GetTransform().Angle(), 0.0f);
}

TEST_F(RigidbodyTest, ForcesAndImpulsesUseWorldUnits) {
    SceneObject* ball = Ball("ball", {0, 0}, 5);
    auto* rb = ball->GetComponent<Rigidbody2D>();
    float m = rb->Mass();
    // An impulse is mass times change of velocity: m * 100 gives 100 units per second at once,
    // without a step.
    rb->AddForce({m * 100.0f, 0.0f}, ForceMode2D::Impulse);
    EXPECT_NEAR(rb->Velocity().x, 100.0f, 1e-3f);
    rb->SetVelocity({0, 0});
    // The default mode is a continuous force, which needs a step to act: 60 units/s² over 1/60 s
    // gives 1 unit per second.
    rb->AddForce({0.0f, m * 60.0f});  // 60 units/s² for one step
    Step();
    EXPECT_NEAR(rb->Velocity().y, 1.0f, 1e-3f);
}

TEST_F(RigidbodyTest, MassComesFromTheColliders) {
    SceneObject* box = Object("box", {0, 0});
    auto* rb = box->AddComponent<Rigidbody2D>();
    auto* collider = box->AddComponent<BoxCollider2D>();
    // No step follows in this test: mass and inertia must be up to date as soon as a size, density
    // or mass has been set.
    collider->SetSize({10, 10});
    EXPECT_NEAR(rb->Mass(), 100.0f, 1e-2f);  // density 1 per square unit
    collider->SetDensity(2);
    EXPECT_NEAR(rb->Mass(), 200.0f, 1e-2f);
    // The inertia of a solid rectangle is m * (w² + h²) / 12, here 200 * 200 / 12, or about 3333.
    EXPECT_NEAR(rb->Inertia(), 200.0f * (100.0f + 100.0f) / 12.0f, 1.0f);
    // Setting a mass by hand turns the automatic mass off. The inertia scales along with it, to 5
    // * 200 / 12, or about 83.
    rb->SetMass(5);
    EXPECT_FALSE(rb->UseAutoMass());
    EXPECT_NEAR(rb->Mass(), 5.0f, 1e-5f);
    EXPECT_NEAR(rb->Inertia(), 5.0f * 200.0f / 12.0f, 0.05f);
    // Back on automatic, the mass is again area times density, 100 * 2, and the 5 set by hand is
    // dropped.
    rb->SetUseAutoMass(true);
    EXPECT_NEAR(rb->Mass(), 200.0f, 1e-2f);
}

TEST_F(RigidbodyTest, LinearDampingSlowsTheBody) {
    SceneObject* ball = Ball("ball", {0, 0}, 5);
    auto* rb = ball->GetComponent<Rigidbody2D>();
    rb->SetLinearDamping(5);
    rb->SetVelocity({100, 0});
    // A factor of 1 / (1 + 5 / 60) per step leaves about 9 of the 100 after half a second, and
    // pure exponential decay about 8, so the bound of 10 fits both.
    Step(30);
    EXPECT_LT(rb->Velocity().x, 10.0f);
    EXPECT_GT(rb->Velocity().x, 0.0f);
}

TEST_F(RigidbodyTest, KinematicBodiesAreNotPushedAndStaticBodiesDoNotMove) {
    SceneObject* k = Object("k", {30, 0});
    k->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    k->AddComponent<BoxCollider2D>()->SetSize({10, 100});
    SceneObject* s = Ball("s", {-30, 0}, 5, 0, RigidbodyType2D::Static);
    SceneObject* a = Ball("a", {0, 0}, 5);
    SceneObject* b = Ball("b", {0, 30}, 5);
    Drive(a, {200, 0});
    Drive(b, {-200, -60});
    k->GetComponent<Rigidbody2D>()->SetVelocity({0, 10});
    Step(30);
    // Ball a is driven against k's left face at x = 25 for much of the half second, yet k moves
    // only by its own velocity: 10 * 0.5 = 5 units along y.
    EXPECT_NEAR(k->GetTransform().Position().x, 30.0f, 1e-4f);
    EXPECT_NEAR(k->GetTransform().Position().y, 5.0f, 1e-3f);
    EXPECT_EQ(s->GetTransform().Position().x, -30.0f);
    EXPECT_EQ(s->GetTransform().Position().y, 0.0f);
    // The face at 25 less the radius of 5 stops a at about x = 20.
    EXPECT_LT(a->GetTransform().Position().x, 20.5f);
}

TEST_F(RigidbodyTest, DisablingTheBodyLeavesItsCollidersStatic) {
    SceneObject* ball = Ball("ball", {0, 0}, 5);
    auto* rb = ball->GetComponent<Rigidbody2D>();
    auto* collider = ball->GetComponent<CircleCollider2D>();
    EXPECT_EQ(collider->AttachedRigidbody(), rb);
    rb->SetVelocity({60, 0});
    // Disabling the body only detaches the collider. The shape stays in the simulation, so queries
    // still find it where it stood.
    rb->SetEnabled(false);
    EXPECT_FALSE(rb->InSimulation());
    EXPECT_EQ(collider->AttachedRigidbody(), nullptr);
    EXPECT_TRUE(collider->InSimulation());
    Step(10);
    EXPECT_EQ(ball->GetTransform().Position().x, 0.0f);
    EXPECT_TRUE(Physics2D::OverlapPoint({0, 0}));
    // Enabling takes the collider back onto the body, and the velocity set before the pause drives
    // it again.
    rb->SetEnabled(true);
    EXPECT_EQ(collider->AttachedRigidbody(), rb);
    Step(60);
    EXPECT_NEAR(ball->GetTransform().Position().x, 60.0f, 0.01f);  // kept its velocity
}

TEST_F(RigidbodyTest, ChildCollidersMoveWithTheParentsBody) {
    SceneObject* parent = Object("parent", {0, 0});
    auto* rb = parent->AddComponent<Rigidbody2D>();
    // The child has no body of its own, so its collider attaches to the one on its parent.
    SceneObject* child = World().CreateObject("child", &parent->GetTransform());
    child->GetTransform().SetLocalPosition({10, 0, 0});
    auto* collider = child->AddComponent<CircleCollider2D>();
    collider->SetRadius(2);
    EXPECT_EQ(collider->AttachedRigidbody(), rb);
    rb->SetVelocity({0, 60});
    Step(60);
    EXPECT_NEAR(child->GetTransform().Position().y, 60.0f, 0.01f);
    // The shape must have moved in the simulation as well as in the transform: found at the new
    // place and gone from the old one.
    EXPECT_TRUE(Physics2D::OverlapPoint({10, 60}));
    EXPECT_FALSE(Physics2D::OverlapPoint({10, 0}));
}

TEST_F(RigidbodyTest, DeactivatedObjectLeavesTheSimulation) {
    SceneObject* ball = Ball("ball", {0, 0}, 5);
    EXPECT_EQ(Physics().BodyCount(), 1u);
    EXPECT_EQ(Physics().ColliderCount(), 1u);
    // Deactivation takes body and collider out at once, without waiting for a step.
    ball->SetActive(false);
    EXPECT_EQ(Physics().BodyCount(), 0u);
    EXPECT_EQ(Physics().ColliderCount(), 0u);
    EXPECT_FALSE(Physics2D::OverlapPoint({0, 0}));
    // A step has to work while the object is out of the simulation, and must not bring it back.
    Step();
    ball->SetActive(true);
    EXPECT_TRUE(Physics2D::OverlapPoint({0, 0}));
    EXPECT_EQ(Physics().BodyCount(), 1u);
}

TEST_F(RigidbodyTest, DestroyedObjectLeavesTheSimulationAtTheEndOfTheFrame) {
    SceneObject* ball = Ball("ball", {0, 0}, 5);
    World().Destroy(ball);
    EXPECT_TRUE(Physics2D::OverlapPoint({0, 0}));  // still there during the frame
    Step();
    EXPECT_FALSE(Physics2D::OverlapPoint({0, 0}));
    EXPECT_EQ(Physics().BodyCount(), 0u);
}

TEST_F(RigidbodyTest, ComponentsOutliveTheirSystemSafely) {
    // The world is torn down before the systems: no hooks, no crash, no leak under ASan.
    Ball("a", {0, 0}, 5);
    Wall("w", {50, 0}, {10, 10});
    Step(3);
    runtime.reset();
    EXPECT_EQ(PhysicsSystem::Current(), nullptr);
}

TEST_F(RigidbodyTest, CurrentSystemIsTheLastLiveOne) {
    auto second = std::make_unique<PhysicsSystem>();
    EXPECT_EQ(PhysicsSystem::Current(), second.get());
    // The older system is no longer the current one, so its end must leave the pointer to the
    // second in place.
    runtime.reset();  // the first one goes first
    EXPECT_EQ(PhysicsSystem::Current(), second.get());
    second.reset();
    EXPECT_EQ(PhysicsSystem::Current(), nullptr);
}

TEST_F(RigidbodyTest, DeactivatingABodyWithItsColliderLeavesNothingBehind) {
    SceneObject* o = Object("o", {0, 0});
    o->AddComponent<Rigidbody2D>();  // before the collider: disabled first on deactivation
    o->AddComponent<BoxCollider2D>()->SetSize({10, 10});
    // The body goes first and lets go of its collider, which would then live on as a static shape.
    // The collider's own disabling must still remove that shape.
    o->SetActive(false);
    EXPECT_EQ(Physics().ColliderCount(), 0u);
    EXPECT_FALSE(Physics2D::OverlapPoint({0, 0}));
    o->SetActive(true);
    EXPECT_EQ(o->GetComponent<BoxCollider2D>()->AttachedRigidbody(), o->GetComponent<Rigidbody2D>());
    EXPECT_TRUE(Physics2D::OverlapPoint({0, 0}));
}

TEST_F(RigidbodyTest, WithoutAPhysicsSystemComponentsAreInert) {
    // The fixture's physics system has to go first, or the components below would find it as the
    // current one.
    runtime.reset();
    Runtime bare;
    SceneObject* o = bare.GetWorld().CreateObject("o");
    auto* rb = o->AddComponent<Rigidbody2D>();
    o->AddComponent<BoxCollider2D>();
    rb->SetVelocity({5, 0});
    rb->MovePosition({1, 1});
    EXPECT_FALSE(rb->InSimulation());
    // The component itself keeps the velocity, so it reads back with no simulation behind it.
    EXPECT_EQ(rb->Velocity(), Vector2(5, 0));
    bare.Frame(STEP);
    // Static queries must also cope with there being no system, and report no hit.
    EXPECT_FALSE(Physics2D::Raycast({-10, 0}, {1, 0}));
}

}  // namespace
}  // namespace PhysicsTest
