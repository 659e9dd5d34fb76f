// The animation system: start-up from the content (load, parse, tween every animation), one skeleton
// step with its mesh rebuild, 1,000 characters stepping per frame (half walking rigs, half aiming
// rigs that re-aim every frame), and heap allocations per frame while they play.

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/Figures.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Runtime.h"
#include "game/animation/UnitAnimType.h"
#include "game/animation/V_Animation.h"
#include "game/animation/V_UnitAnimation.h"
#include "game/animation/V_UnitSkeleton.h"
#include "game/animation/objects/V_Main.h"
#include "game/animation/rigs/CharacterAim_Base.h"
#include "game/animation/rigs/Character_Base.h"
#include "tests/support/AllocationCounter.h"

using namespace V_AnimationSystem;
using Clock = std::chrono::steady_clock;

namespace {
// Simulated seconds handed to the update calls; the figures come from the steady clock, so this
// step does not depend on how long a frame really takes.
constexpr float FRAME = 1.0f / 60.0f;

// An unset or empty BENCH_FILTER selects every figure. Otherwise it is a case-sensitive substring
// of the figure's name or of the benchmark's: "skeleton" picks the single step and the crowd time
// but not animation_init_ms, while "bench_animation" picks everything.
bool Wanted(const char* figure) {
    const char* filter = std::getenv("BENCH_FILTER");
    return filter == nullptr || filter[0] == '\0' || std::string(figure).find(filter) != std::string::npos ||
           std::string("bench_animation").find(filter) != std::string::npos;
}

double Since(Clock::time_point start) { return std::chrono::duration<double, std::micro>(Clock::now() - start).count(); }

void Init() {
    std::vector<double> samples;
    for (int i = 0; i < 15; ++i) {
        // Shutdown stays outside the timed span, so a sample covers only an Init that follows a
        // shutdown.
        V_Animation::Shutdown();
        auto start = Clock::now();
        V_Animation::Init();
        samples.push_back(Since(start) / 1000.0);
    }
    Bench::RecordFigure("animation_init_ms", Bench::Median(samples), "ms");
}

void SkeletonStep() {
    V_Animation::Init();
    V_UnitSkeleton skeleton(1.0f, nullptr, nullptr);
    V_UnitAnimation animation(skeleton);
    animation.PlayAnim(UnitAnimType::GetUnitAnimType("dBareHands_Walk"), Engine::Vector3{1, 0, 0}, 1.0f);
    const int steps = 200000;
    for (int i = 0; i < 1000; ++i) skeleton.Update(FRAME);
    std::vector<double> samples;
    for (int round = 0; round < 7; ++round) {
        auto start = Clock::now();
        for (int i = 0; i < steps; ++i) skeleton.Update(FRAME);  // every step rebuilds the mesh
        // Microseconds for the round become nanoseconds per step: 100,000 us over 200,000 steps
        // gives 500 ns. Reading the clock once per round, not per step, keeps its own cost out of
        // so small a figure.
        samples.push_back(Since(start) * 1000.0 / steps);
    }
    Bench::RecordFigure("skeleton_step_ns_per_character", Bench::Median(samples), "ns");
}

// The body child and its mesh components are in place before the rig is returned, so the component
// a caller adds to the rig joins a finished hierarchy.
Engine::SceneObject* Character(Engine::World& world, Engine::Vector3 position) {
    Engine::SceneObject* rig = world.CreateObject("Character");
    rig->GetTransform().SetPosition(position);
    Engine::SceneObject* body = world.CreateObject("Body", &rig->GetTransform());
    body->AddComponent<Engine::MeshFilter>();
    body->AddComponent<Engine::MeshRenderer>();
    return rig;
}

void Crowd() {
    Engine::Runtime runtime;
    V_Animation::Init();
    std::vector<Character_Base*> walkers;
    std::vector<CharacterAim_Base*> gunmen;
    for (int i = 0; i < 500; ++i) {
        // Rows of 25, spaced 12 units: i = 499 lands at x = 288, y = 228. The gunmen's shift of
        // 300 therefore starts their block beyond the walkers' last row.
        Engine::Vector3 p{static_cast<float>(i % 25) * 12.0f, static_cast<float>(i / 25) * 12.0f, 0};
        walkers.push_back(Character(runtime.GetWorld(), p)->AddComponent<Character_Base>());
        gunmen.push_back(Character(runtime.GetWorld(), p + Engine::Vector3{0, 300, 0})->AddComponent<CharacterAim_Base>());
    }
    // The frame number alone sets the aim angle, 0.02 radians per frame. The timed loop carries on
    // from 120, so the aim does not jump when timing starts.
    auto frame = [&](int f) {
        float a = static_cast<float>(f) * 0.02f;
        Engine::Vector3 aim{std::cos(a), std::sin(a), 0};
        for (std::size_t i = 0; i < walkers.size(); ++i) {
            // Every third walker, 167 of the 500, is given a zero direction and the others a
            // diagonal one.
            walkers[i]->PlayMoveAnim(i % 3 == 0 ? Engine::Vector3{} : Engine::Vector3{1, -1, 0});
            walkers[i]->GetUnitSkeleton()->Update(FRAME);
        }
        for (auto* g : gunmen) {
            g->SetAimTarget(g->GetPosition() + aim * 10.0f);
            g->PlayMoveAnim({0, 1, 0});
        }
        V_ObjectSystem::V_Main::Update(FRAME);
    };
    for (int f = 0; f < 120; ++f) frame(f);
    const int frames = 300;
    std::vector<double> samples;
    // Reserved before the allocation scope opens; otherwise the growth of this vector would be
    // counted as the animation system's.
    samples.reserve(frames);
    AllocationCounter::Scope allocations;
    for (int f = 120; f < 120 + frames; ++f) {
        auto start = Clock::now();
        frame(f);
        samples.push_back(Since(start));
    }
    // The count is read before any figure is recorded, so the strings and the median do not add to
    // it.
    double allocsPerFrame = static_cast<double>(allocations.Allocations()) / frames;
    // One run yields both figures, so each is checked against the filter again before it is
    // recorded.
    if (Wanted("skeletons_1000_us_per_frame")) Bench::RecordFigure("skeletons_1000_us_per_frame", Bench::Median(samples), "us");
    if (Wanted("animation_allocs_per_frame")) Bench::RecordFigure("animation_allocs_per_frame", allocsPerFrame, "allocations");
}
}  // namespace

int main() {
    Engine::Log::SetConsoleEnabled(false);
    Engine::Resources::SetRoot(Bench::ContentDir());
    if (Wanted("animation_init_ms")) Init();
    if (Wanted("skeleton_step_ns_per_character")) SkeletonStep();
    if (Wanted("skeletons_1000_us_per_frame") || Wanted("animation_allocs_per_frame")) Crowd();
    return 0;
}
