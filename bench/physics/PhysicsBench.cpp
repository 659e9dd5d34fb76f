// 200 dynamic bodies in a walled room, walking like enemies (velocity set every step) with trigger
// volumes and pickups about, plus 1,000 ray casts per step (800 shots / line-of-sight rays of 400
// units, 100 unlimited aim lines, 100 point tests as the walkability grid does). Reports the median
// time of one step with its ray casts, and the heap allocations per step counted at malloc (so that
// Box2D's own allocations count too).

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/support/Figures.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"

// ---- every heap allocation of the process, counted at malloc (glibc) ----
extern "C" {
// glibc's own entry points, which the replacements below forward to. Calling malloc from inside
// the replacement malloc would recurse without end.
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
}
namespace {
// Zero before any code runs, so calls made during static initialisation count too. Only the
// difference between two readings is used.
std::uint64_t mallocCalls = 0;
}
// operator new ends up here as well, so vectors and engine objects are counted. free is not
// replaced, because the blocks still come from glibc's own heap.
extern "C" void* malloc(std::size_t size) {
    ++mallocCalls;
    return __libc_malloc(size);
}
extern "C" void* calloc(std::size_t n, std::size_t size) {
    ++mallocCalls;
    return __libc_calloc(n, size);
}
// Counts as one call even when the block grows in place.
extern "C" void* realloc(void* p, std::size_t size) {
    ++mallocCalls;
    return __libc_realloc(p, size);
}

namespace {

using namespace Engine;

constexpr int BODIES = 200;
constexpr int RAYS = 1000;
constexpr int WARMUP_STEPS = 240;
constexpr int MEASURED_STEPS = 2000;
constexpr float STEP = 1.0f / 60.0f;
constexpr float HALF_ROOM = 600.0f;

// The fixed seed gives the same scene, headings and rays on every run. All of them draw from one
// sequence, so adding or moving a draw changes everything drawn after it.
struct Lcg {
    std::uint32_t state = 2024;
    float Next() {  // [0, 1)
        state = state * 1664525u + 1013904223u;
        // Keeps the top 24 bits, which a float holds exactly. The largest result is 16777215 /
        // 16777216, still below 1.
        return static_cast<float>(state >> 8) / 16777216.0f;
    }
    float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }
};

struct Ray {
    Vector2 origin, direction;
    float distance;
};

}  // namespace

int main() {
    Runtime runtime;
    PhysicsSystem::Settings settings;
    settings.loadCollisionMatrix = false;
    PhysicsSystem& physics = runtime.AddSystem<PhysicsSystem>(settings);
    World& world = runtime.GetWorld();
    Lcg rng;

    // The room: four walls and a few pillars, on layer 10.
    SceneObject* walls = world.CreateObject("Walls");
    walls->SetLayer(10);
    float h = HALF_ROOM, t = 20.0f;
    // Each rect is its lowest x and y, then width and height. With h = 600 and t = 20 the first is
    // {-620, -620, 1240, 20}, whose inner edge is y = -600. The two horizontal walls cover the
    // corners, so the side walls leave no gap.
    walls->AddComponent<WallGeometryCollider2D>()->SetRects({{-h - t, -h - t, 2 * h + 2 * t, t},
                                                            {-h - t, h, 2 * h + 2 * t, t},
                                                            {-h - t, -h, t, 2 * h},
                                                            {h, -h, t, 2 * h},
                                                            {-200, -200, 40, 40},
                                                            {160, -200, 40, 40},
                                                            {-200, 160, 40, 40},
                                                            {160, 160, 40, 40}});
    // Trigger volumes (arena entries) and pickups.
    for (int i = 0; i < 15; ++i) {
        SceneObject* zone = world.CreateObject(i < 5 ? "Arena" : "Pickup");
        zone->SetLayer(i < 5 ? 13 : 12);
        // Braced values are evaluated left to right, so x always takes the first draw and y the
        // second.
        zone->GetTransform().SetPosition({rng.Range(-500, 500), rng.Range(-500, 500), 0});
        auto* box = zone->AddComponent<BoxCollider2D>();
        box->SetSize(i < 5 ? Vector2{120, 60} : Vector2{8, 8});
        box->SetTrigger(true);
    }
    // The bodies: enemies (circles, capsules) and crates (boxes).
    std::vector<Rigidbody2D*> bodies;
    for (int i = 0; i < BODIES; ++i) {
        SceneObject* o = world.CreateObject("Body");
        o->SetLayer(i == 0 ? 8 : 9);
        // A grid of 20 columns and 10 rows, x from -560 to 504 and y from -540 to 432. Body 25 is
        // in column 5, row 1, at (-280, -432). The rows nearest the pillars are at y = -216 and
        // 216, 16 units clear of them.
        o->GetTransform().SetPosition({-560.0f + static_cast<float>(i % 20) * 56.0f, -540.0f + static_cast<float>(i / 20) * 108.0f, 0});
        auto* rb = o->AddComponent<Rigidbody2D>();
        // Only the boxes (i % 3 == 2, 66 of the 200) may turn.
        rb->SetFreezeRotation(i % 3 != 2);
        switch (i % 3) {
            case 0: o->AddComponent<CircleCollider2D>()->SetRadius(6); break;
            case 1: o->AddComponent<CapsuleCollider2D>()->SetSize({10, 16}); break;
            default: o->AddComponent<BoxCollider2D>()->SetSize({10, 10}); break;
        }
        bodies.push_back(rb);
    }
    std::vector<Vector2> velocities(BODIES);
    // Adding i staggers the turns, so 6 or 7 bodies pick a new heading in a step instead of all
    // 200 at once. A body stands still until its first turn, which comes by step 29, well inside
    // the warm-up.
    auto steer = [&](int step) {
        for (int i = 0; i < BODIES; ++i) {
            if ((step + i) % 30 == 0) {  // a new heading every half second
                float a = rng.Range(0, 6.2831853f), speed = rng.Range(20, 250);
                velocities[static_cast<std::size_t>(i)] = {std::cos(a) * speed, std::sin(a) * speed};
            }
            bodies[static_cast<std::size_t>(i)]->SetVelocity(velocities[static_cast<std::size_t>(i)]);
        }
    };
    // The ray set is fixed up front, so that drawing it does not count.
    std::vector<Ray> rays(RAYS);
    for (int i = 0; i < RAYS; ++i) {
        float a = rng.Range(0, 6.2831853f);
        Ray& r = rays[static_cast<std::size_t>(i)];
        r.origin = {rng.Range(-580, 580), rng.Range(-580, 580)};
        r.direction = {std::cos(a), std::sin(a)};
        // The kinds must stay in these index blocks, since the per-kind timing below slices the
        // array at 800 and 900.
        r.distance = i < 800 ? 400.0f : i < 900 ? Physics2D::INFINITY_DISTANCE : 0.0f;
        if (i >= 900) r.direction = {0, 0};
    }

    // Also counts the warm-up and the per-kind repeats, so it is a total over 2,340,000 casts and
    // not a per-step number.
    long hits = 0;
    auto castAll = [&](int from, int to) {
        for (int i = from; i < to; ++i) {
            const Ray& r = rays[static_cast<std::size_t>(i)];
            if (Physics2D::Raycast(r.origin, r.direction, r.distance)) ++hits;
        }
    };
    for (int s = 0; s < WARMUP_STEPS; ++s) {
        steer(s);
        physics.FixedStep(STEP);
        castAll(0, RAYS);
    }

    using Clock = std::chrono::steady_clock;
    auto us = [](Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::micro>(b - a).count(); };
    std::vector<double> total, stepOnly, raysOnly;
    // Reserved before the counter is read, so that push_back in the measured loop adds no
    // allocations of its own.
    total.reserve(MEASURED_STEPS);
    stepOnly.reserve(MEASURED_STEPS);
    raysOnly.reserve(MEASURED_STEPS);
    std::uint64_t allocBefore = mallocCalls;
    // s carries on from the warm-up, which keeps the 30-step turning pattern unbroken.
    for (int s = WARMUP_STEPS; s < WARMUP_STEPS + MEASURED_STEPS; ++s) {
        auto t0 = Clock::now();
        steer(s);
        physics.FixedStep(STEP);
        auto t1 = Clock::now();
        castAll(0, RAYS);
        auto t2 = Clock::now();
        total.push_back(us(t0, t2));
        // Steering is part of the step time. Each total is the sum of its two parts, but the three
        // medians need not add up.
        stepOnly.push_back(us(t0, t1));
        raysOnly.push_back(us(t1, t2));
    }
    std::uint64_t allocations = mallocCalls - allocBefore;
    // Cost per ray by kind, on the final scene.
    const int kinds[4] = {0, 800, 900, 1000};
    double perRay[3];
    for (int k = 0; k < 3; ++k) {
        auto a = Clock::now();
        for (int rep = 0; rep < 100; ++rep) castAll(kinds[k], kinds[k + 1]);
        // 80,000 casts for the first kind and 10,000 for each of the others, averaged because one
        // cast is too short to time alone.
        perRay[k] = us(a, Clock::now()) / (100.0 * (kinds[k + 1] - kinds[k]));
    }
    int inside = 0;
    for (Rigidbody2D* rb : bodies)
        if (std::fabs(rb->Position().x) < HALF_ROOM && std::fabs(rb->Position().y) < HALF_ROOM) ++inside;
    std::printf("bodies %zu, colliders %zu, bodies still inside the room %d, ray hits %ld\n", physics.BodyCount(),
                physics.ColliderCount(), inside, hits);

    Bench::RecordFigure("physics_200_bodies_1k_rays_us_per_step", Bench::Median(total), "us");
    // A mean, not a median, so rare allocations still show: 10 over the 2,000 steps give 0.005.
    Bench::RecordFigure("physics_allocs_per_step", static_cast<double>(allocations) / MEASURED_STEPS, "allocations");
    Bench::RecordFigure("physics_200_bodies_step_us", Bench::Median(stepOnly), "us");
    Bench::RecordFigure("physics_1k_rays_us", Bench::Median(raysOnly), "us");
    Bench::RecordFigure("physics_ray_400_units_us", perRay[0], "us");
    Bench::RecordFigure("physics_ray_unlimited_us", perRay[1], "us");
    Bench::RecordFigure("physics_point_test_us", perRay[2], "us");
    // A body whose centre has left the room fails the run, though the figures are already recorded
    // by then.
    return inside == BODIES ? 0 : 1;
}
