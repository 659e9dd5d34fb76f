/*
 * Runs physics scenes built in code to show that a run can be repeated bit for bit, that bodies
 * stay between the walls, and that a warmed-up step allocates no memory. RunScene builds a fresh
 * runtime, lets Pusher disturb 48 bodies at every fixed step, and samples their poses as raw float
 * bits. The first two tests read that trace. The allocation test builds its own scene and calls
 * the physics system directly. Pusher's seed and step count live in the component, so each
 * RunScene call starts from the same state.
 */
#include <cstdint>
#include <cstring>

#include "tests/support/AllocationCounter.h"
#include "tests/unit/physics/PhysicsTestSupport.h"

namespace PhysicsTest {
namespace {

using namespace Engine;

// The "input": a seeded generator that pushes the bodies around every fixed step.
class Pusher final : public Component {
    ROLLFIRE_COMPONENT(Pusher)
public:
    // Draws two numbers per body before choosing an action, so the sequence advances equally
    // whichever case is taken. Bodies are visited in the order they were added, which must stay
    // fixed for runs to match.
    void OnFixedUpdate() override {
        for (Rigidbody2D* rb : bodies) {
            seed = seed * 1664525u + 1013904223u;
            // The upper 16 bits, reduced modulo 201 and shifted by 100, give a whole number from
            // -100 to 100. From seed 12345 the first draw is 1337, so ax = 1337 % 201 - 100 = 31.
            // The second is 1084, so ay = -21, and the case is 2: an angular impulse of 31 * 50 =
            // 1550.
            float ax = static_cast<float>(static_cast<int>(seed >> 16) % 201 - 100);
            seed = seed * 1664525u + 1013904223u;
            float ay = static_cast<float>(static_cast<int>(seed >> 16) % 201 - 100);
            switch ((seed >> 8) % 4) {
                case 0: rb->SetVelocity({ax, ay}); break;
                // Scaling by mass makes the impulse a velocity change of (ax, ay) whatever the
                // body weighs.
                case 1: rb->AddForce(Vector2{ax, ay} * rb->Mass(), ForceMode2D::Impulse); break;
                case 2: rb->AddTorque(ax * 50.0f, ForceMode2D::Impulse); break;
                default: break;
            }
        }
        if (++steps % 500 == 0 && !bodies.empty()) {  // an occasional knockback
            // The target moves along the list: step 500 picks body 1, step 1000 body 2, step 10000
            // body 20. The emptiness test above keeps the modulo from dividing by zero.
            Rigidbody2D* rb = bodies[static_cast<std::size_t>(steps / 500) % bodies.size()];
            rb->MovePosition(rb->Position() + Vector2{5.0f, -5.0f});
        }
    }
    std::vector<Rigidbody2D*> bodies;
    std::uint32_t seed = 12345;
    int steps = 0;
};

class Counter final : public Component {
    ROLLFIRE_COMPONENT(Counter)
public:
    void OnTriggerEnter(Collider2D&) override { ++count; }
    int count = 0;
};

// Builds a walled room with bodies of every shape, runs `steps` frames and returns the bit patterns
// of every body's position and angle after each 50th step.
std::vector<std::uint32_t> RunScene(int steps, int* triggerCount) {
    // A local runtime gives every call its own world. The component pointers below are valid only
    // until it is destroyed, so the results are copied out before the return.
    Runtime runtime;
    PhysicsSystem::Settings settings;
    settings.loadCollisionMatrix = false;
    runtime.AddSystem<PhysicsSystem>(settings);
    World& world = runtime.GetWorld();
    auto box = [&](const char* name, Vector2 c, Vector2 size) {
        SceneObject* o = world.CreateObject(name);
        o->GetTransform().SetPosition({c.x, c.y, 0});
        o->AddComponent<BoxCollider2D>()->SetSize(size);
        return o;
    };
    // The walls are 20 thick and centred 210 from the middle, which puts their inner faces at 200.
    box("top", {0, 210}, {440, 20});
    box("bottom", {0, -210}, {440, 20});
    box("left", {-210, 0}, {20, 440});
    box("right", {210, 0}, {20, 440});
    SceneObject* zone = box("zone", {0, 0}, {60, 60});
    zone->GetComponent<BoxCollider2D>()->SetTrigger(true);
    auto* counter = zone->AddComponent<Counter>();
    SceneObject* driver = world.CreateObject("driver");
    auto* pusher = driver->AddComponent<Pusher>();
    for (int i = 0; i < 48; ++i) {
        SceneObject* o = world.CreateObject("body");
        // Eight columns by six rows, from (-180, -150) to (170, 125). The gaps of 50 and 55 exceed
        // every body's size, so no two bodies overlap at the start.
        o->GetTransform().SetPosition({-180.0f + static_cast<float>(i % 8) * 50.0f, -150.0f + static_cast<float>(i / 8) * 55.0f, 0});
        auto* rb = o->AddComponent<Rigidbody2D>();
        switch (i % 4) {
            case 0: o->AddComponent<CircleCollider2D>()->SetRadius(6); break;
            case 1: o->AddComponent<BoxCollider2D>()->SetSize({10, 14}); break;
            case 2: o->AddComponent<CapsuleCollider2D>()->SetSize({8, 18}); break;
            default:
                o->AddComponent<PolygonCollider2D>()->SetPoints({{-6, -5}, {6, -5}, {0, 8}});
                rb->SetLinearDamping(0.5f);
                break;
        }
        // Every fifth body keeps its angle. As 5 and 4 share no factor, each of the four shapes
        // occurs both frozen (0, 5, 10, 15) and free.
        if (i % 5 == 0) rb->SetFreezeRotation(true);
        pusher->bodies.push_back(rb);
    }
    std::vector<std::uint32_t> trace;
    for (int s = 1; s <= steps; ++s) {
        runtime.Frame(STEP);
        // The last step is sampled even when it is not a multiple of 50, so the trace ends with
        // the final state.
        if (s % 50 != 0 && s != steps) continue;
        for (Rigidbody2D* rb : pusher->bodies) {
            float values[3] = {rb->Position().x, rb->Position().y, rb->Rotation()};
            for (float v : values) {
                std::uint32_t bits;
                // Comparing bits is stricter than comparing floats: 0.0 and -0.0 count as
                // different, and equal NaN patterns as the same.
                std::memcpy(&bits, &v, sizeof bits);
                trace.push_back(bits);
            }
        }
    }
    *triggerCount = counter->count;
    return trace;
}

TEST(PhysicsDeterminism, TwoRunsGiveBitIdenticalPositionsOver10000Steps) {
    int triggersA = 0, triggersB = 0;
    std::vector<std::uint32_t> a = RunScene(10000, &triggersA);
    std::vector<std::uint32_t> b = RunScene(10000, &triggersB);
    ASSERT_EQ(a.size(), b.size());
    // Starts at the "no difference" value. A smaller index locates the mismatch, with 144 entries
    // per sample: index 150 is the second sample (step 100), body 2, x.
    std::size_t firstDifference = a.size();
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) {
            firstDifference = i;
            break;
        }
    EXPECT_EQ(firstDifference, a.size()) << "runs differ from sample " << firstDifference;
    EXPECT_EQ(triggersA, triggersB);
    EXPECT_GT(triggersA, 10);  // the scene does exercise trigger contacts
}

TEST(PhysicsDeterminism, BodiesStayInsideTheRoom) {
    int triggers = 0;
    std::vector<std::uint32_t> trace = RunScene(600, &triggers);
    // The final sample is the last 48 * 3 entries: 600 steps give 12 samples, 1728 entries, so
    // reading starts at 1584. The angle in each triple is skipped.
    std::size_t last = trace.size() - 48 * 3;
    for (std::size_t i = last; i < trace.size(); i += 3) {
        float x, y;
        std::memcpy(&x, &trace[i], sizeof x);
        std::memcpy(&y, &trace[i + 1], sizeof y);
        // Tests the body's centre against the inner wall face. A NaN coordinate fails too, since
        // it is not less than anything.
        EXPECT_LT(std::fabs(x), 200.0f);
        EXPECT_LT(std::fabs(y), 200.0f);
    }
}

TEST(PhysicsAllocations, SteadyStepsAndRayCastsAllocateNothing) {
    Runtime runtime;
    PhysicsSystem::Settings settings;
    settings.loadCollisionMatrix = false;
    auto& physics = runtime.AddSystem<PhysicsSystem>(settings);
    World& world = runtime.GetWorld();
    SceneObject* walls = world.CreateObject("walls");
    // The rectangles are corner plus size and form a closed frame with inner faces at 200, so a
    // ray from the middle cannot escape.
    walls->AddComponent<WallGeometryCollider2D>()->SetRects(
        {{-220, -220, 440, 20}, {-220, 200, 440, 20}, {-220, -200, 20, 400}, {200, -200, 20, 400}});
    SceneObject* zone = world.CreateObject("zone");
    auto* zoneBox = zone->AddComponent<BoxCollider2D>();
    zoneBox->SetSize({100, 100});
    zoneBox->SetTrigger(true);
    for (int i = 0; i < 50; ++i) {
        SceneObject* o = world.CreateObject("b");
        o->GetTransform().SetPosition({-150.0f + static_cast<float>(i % 10) * 30.0f, -100.0f + static_cast<float>(i / 10) * 40.0f, 0});
        auto* rb = o->AddComponent<Rigidbody2D>();
        o->AddComponent<CircleCollider2D>()->SetRadius(5);
        rb->SetVelocity({static_cast<float>((i * 37) % 200 - 100), static_cast<float>((i * 91) % 200 - 100)});
    }
    for (int i = 0; i < 300; ++i) {  // warm up: contacts, pair buffers, query indexes
        physics.FixedStep(STEP);
        Physics2D::Raycast({0, 0}, {1, 0});
    }
    // Counting starts only after the warm up, once buffers have had 300 steps to reach their
    // working size.
    AllocationCounter::Scope scope;
    int hits = 0;
    for (int i = 0; i < 100; ++i) {
        physics.FixedStep(STEP);
        for (int r = 0; r < 100; ++r) {
            // 100 * 0.0628 = 6.28, so the rays cover nearly a full turn.
            float a = static_cast<float>(r) * 0.0628f;
            if (Physics2D::Raycast({0, 0}, {std::cos(a), std::sin(a)}, Physics2D::INFINITY_DISTANCE)) ++hits;
        }
    }
    EXPECT_EQ(scope.Allocations(), 0u);
    // Each ray must end on a ball or a wall. The trigger zone around the origin is skipped by
    // queries unless they ask for triggers.
    EXPECT_EQ(hits, 100 * 100);
}

}  // namespace
}  // namespace PhysicsTest
