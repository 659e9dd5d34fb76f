// Effects per frame in steady state: 15,000 moving blood and shell particles (a wall ray cast and
// a quad rewrite each, one upload per system), and 1,000 moving Blood_Handler drops on the named
// mesh "Mesh_Blood"; with the heap allocations of those frames. Spawning happens before timing.

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/support/Figures.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/Layers.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Runtime.h"
#include "game/effects/BloodParticleSystemHandler.h"
#include "game/effects/Blood_Handler.h"
#include "game/effects/EffectsComponents.h"
#include "game/effects/ShellParticleSystemHandler.h"
#include "game/kit/KitComponents.h"
#include "tests/support/AllocationCounter.h"

using Clock = std::chrono::steady_clock;
using Engine::Vector3;

namespace {

constexpr float FRAME = 1.0f / 60.0f;
// Five rounds of 60 timed frames put 300 samples into one median.
constexpr int ROUNDS = 5;
// Blood stops after about 107 frames, shells after about 80: these frames all move every particle.
constexpr int TIMED_FRAMES = 60;
// Together with the timed frames this makes 63 per round, below the roughly 80 after which shells
// stop. Raising either count must keep the sum under that limit.
constexpr int WARM_UP_FRAMES = 3;

bool Wanted(const char* figure) {
    const char* filter = std::getenv("BENCH_FILTER");
    return filter == nullptr || filter[0] == '\0' || std::string(figure).find(filter) != std::string::npos ||
           std::string("bench_effects").find(filter) != std::string::npos;
}

double MicrosSince(Clock::time_point start) { return std::chrono::duration<double, std::micro>(Clock::now() - start).count(); }

// Loads a template by name and places one instance at the origin. Failure in either step ends the
// process with status 1, so no round is timed without its effect system.
void Spawn(const char* name) {
    std::string error;
    Engine::TemplateRef made = Engine::ObjectTemplate::Load(name, &error);
    if (made == nullptr || made->Instantiate(Vector3{}) == nullptr) {
        Engine::Log::Error("bench_effects: " + error);
        std::exit(1);
    }
}

// Walls around the spray, far enough that every particle still moves while timed.
void Walls() {
    const Vector3 centres[] = {{0, 300, 0}, {0, -300, 0}, {300, 0, 0}, {-300, 0, 0}};
    for (Vector3 c : centres) {
        Engine::SceneObject* wall = Engine::SceneObject::Create("Wall");
        wall->SetLayer(10);
        wall->GetTransform().SetPosition(c);
        wall->AddComponent<Engine::BoxCollider2D>()->SetSize({600, 20});
    }
}

// Passed by reference through both TimeFrames calls, so the allocation figure is an average over
// the frames of every scenario that ran, not of one alone.
struct Totals {
    std::uint64_t allocations = 0;
    long frames = 0;
};

// Times TIMED_FRAMES frames after `spawn` ran, ROUNDS times in fresh runtimes; returns the median.
template <typename SpawnFn>
double TimeFrames(SpawnFn&& spawn, Totals& totals) {
    std::vector<double> samples;
    samples.reserve(ROUNDS * TIMED_FRAMES);
    for (int round = 0; round < ROUNDS; ++round) {
        // A new runtime per round starts the particles afresh; spawning once for all rounds would
        // let them come to rest before the later ones.
        Engine::Runtime runtime;
        runtime.AddSystem<Engine::PhysicsSystem>();
        Walls();
        spawn();
        for (int i = 0; i < WARM_UP_FRAMES; ++i) runtime.Frame(FRAME);
        // Opened after spawning and warm-up, and read before the runtime is destroyed at the end
        // of the round, so neither set-up nor teardown is counted.
        AllocationCounter::Scope allocations;
        for (int i = 0; i < TIMED_FRAMES; ++i) {
            auto start = Clock::now();
            runtime.Frame(FRAME);
            samples.push_back(MicrosSince(start));
        }
        totals.allocations += allocations.Allocations();
        totals.frames += TIMED_FRAMES;
    }
    return Bench::Median(samples);
}

void SpawnParticles() {
    // Both templates are instantiated first because the loops below go straight through the
    // handlers' static Instance pointers.
    Spawn("BloodParticleSystem");
    Spawn("ShellParticleSystem");
    Engine::Random& random = Engine::Random::Shared();
    for (int i = 0; i < 2500; ++i) {
        Vector3 at{random.Range(-100.0f, 100.0f), random.Range(-100.0f, 100.0f), 0};
        // The fixed y of 1 keeps the vector from being zero before it is normalized, and holds the
        // spray within 45 degrees of straight up. Shells do the same around the x axis.
        BloodParticleSystemHandler::Instance->SpawnBlood(at, Vector3{random.Range(-1.0f, 1.0f), 1, 0}.Normalized());
    }
    for (int i = 0; i < 7500; ++i) {
        Vector3 at{random.Range(-100.0f, 100.0f), random.Range(-100.0f, 100.0f), 0};
        ShellParticleSystemHandler::Instance->SpawnShell(at, Vector3{1, random.Range(-1.0f, 1.0f), 0}.Normalized());
    }
}

// Unlike the particles, these drops share one direction, along x; only their starting points are
// random.
void SpawnDrops() {
    Spawn("Mesh_Blood");
    Engine::Random& random = Engine::Random::Shared();
    for (int i = 0; i < 200; ++i)
        Blood_Handler::SpawnBlood({random.Range(-100.0f, 100.0f), random.Range(-100.0f, 100.0f), 0}, {1, 0, 0});
}

}  // namespace

int main() {
    Engine::Resources::SetRoot(Bench::ContentDir());
    Engine::Layers::Load();
    // Registration precedes the TimeFrames calls, whose spawn functions instantiate templates from
    // the content root set above.
    Engine::RegisterRenderComponents();
    Engine::RegisterPhysicsComponents();
    Quillfen::Utils::RegisterKitComponents();
    RegisterEffectsComponents();

    Totals totals;
    bool any = false;
    // The allocation figure needs both scenarios, so a filter such as "allocs" runs this block and
    // the next, and their times are recorded as well.
    if (Wanted("particles_15k_us_per_frame") || Wanted("effects_allocs_per_frame")) {
        Bench::RecordFigure("particles_15k_us_per_frame", TimeFrames(SpawnParticles, totals), "us");
        any = true;
    }
    if (Wanted("blood_handler_1k_us_per_frame") || Wanted("effects_allocs_per_frame")) {
        Bench::RecordFigure("blood_handler_1k_us_per_frame", TimeFrames(SpawnDrops, totals), "us");
        any = true;
    }
    // With neither scenario run, totals.frames is still 0 and the division would give no usable
    // number.
    if (any)
        Bench::RecordFigure("effects_allocs_per_frame", static_cast<double>(totals.allocations) / static_cast<double>(totals.frames),
                            "allocations");
    return 0;
}
