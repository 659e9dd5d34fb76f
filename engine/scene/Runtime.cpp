#include "engine/scene/Runtime.h"

#include <algorithm>

#include "engine/core/SceneState.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"

namespace Engine {
namespace {
Runtime* current = nullptr;
// At most this many fixed steps per frame; the rest of a long frame is dropped.
constexpr int MAX_FIXED_STEPS = 24;
}  // namespace

Runtime::Runtime() : previous(current) {
    current = this;
    Time::Reset();
    SceneManager::Reset();
    // A new run starts clean whatever the last one (a test, a restart of the program) left behind.
    SceneState::ClearSession();
}

Runtime::~Runtime() {
    SceneManager::Reset();  // a pending load must not outlive the world it would fill
    if (current == this) current = previous;
}

Runtime* Runtime::Current() { return current; }

void Runtime::Frame(float unscaledDeltaTime, double realtime) {
    Time::State& t = Time::Mutable();
    float dt = std::clamp(unscaledDeltaTime, 0.0f, MAX_FRAME_TIME);
    ++t.frameCount;
    ++framesRun;
    t.unscaledDeltaTime = dt;
    t.deltaTime = dt * t.timeScale;
    t.frameDeltaTime = t.deltaTime;
    t.gameTime += t.deltaTime;
    t.realtime = realtime >= 0.0 ? realtime : t.realtime + dt;

    world.BeginFrame();
    for (auto& s : systems) s->OnInput();

    fixedAccumulator += t.deltaTime;
    for (int steps = 0; fixedAccumulator >= t.fixedDeltaTime * 0.9999f; ++steps) {
        if (steps == MAX_FIXED_STEPS) {
            fixedAccumulator = 0.0f;
            break;
        }
        fixedAccumulator -= t.fixedDeltaTime;
        t.inFixedStep = true;
        t.deltaTime = t.fixedDeltaTime;
        world.FixedUpdatePass();
        for (auto& s : systems) s->FixedStep(t.fixedDeltaTime);
        t.inFixedStep = false;
        t.deltaTime = t.frameDeltaTime;
    }
    if (fixedAccumulator < 0.0f) fixedAccumulator = 0.0f;

    world.StartPass();
    world.UpdatePass();
    world.RoutinePass();
    world.LateUpdatePass();
    for (auto& s : systems) s->AfterUpdate();
    for (auto& s : systems) s->Render();
    world.EndFrame();
    SceneManager::ProcessPending();
}

}  // namespace Engine
