/*
 * Drives Runtime::Frame with chosen frame lengths and compares the clocks in Time with the fixed
 * steps that systems receive. Small EngineSystem types record what they see from inside a step,
 * and the tests read that record after the frames have run.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/scene/Runtime.h"
#include "tests/unit/scene/Recorder.h"

using namespace Engine;

namespace {

class CountingSystem : public EngineSystem {
public:
    void FixedStep(float dt) override {
        ++steps;
        lastDt = dt;
    }
    int steps = 0;
    float lastDt = 0.0f;
};

TEST(FrameLoop, FixedStepsFollowScaledTimeAndStopWhilePaused) {
    Runtime runtime;
    auto& system = runtime.AddSystem<CountingSystem>();
    Time::SetFixedDeltaTime(0.02f);
    // One frame holds 2.5 steps, so the remainder has to carry over to the next frame; dropping it
    // would give 20 steps and not 25.
    for (int i = 0; i < 10; ++i) runtime.Frame(0.05f);  // 0.5 s => 25 steps
    EXPECT_EQ(system.steps, 25);
    EXPECT_FLOAT_EQ(system.lastDt, 0.02f);
    // At scale 0 the game clock stays at 0.5 s while real time runs on to 1.0 s.
    Time::SetTimeScale(0.0f);
    for (int i = 0; i < 10; ++i) runtime.Frame(0.05f);
    EXPECT_EQ(system.steps, 25);
    EXPECT_NEAR(Time::GameTime(), 0.5f, 1e-4f);
    EXPECT_NEAR(Time::RealtimeSinceStartup(), 1.0f, 1e-4f);
    EXPECT_EQ(Time::DeltaTime(), 0.0f);
    EXPECT_NEAR(Time::UnscaledDeltaTime(), 0.05f, 1e-6f);
}

TEST(FrameLoop, LongFramesAreCapped) {
    Runtime runtime;
    runtime.Frame(5.0f);
    EXPECT_NEAR(Time::GameTime(), Runtime::MAX_FRAME_TIME, 1e-6f);
}

TEST(FrameLoop, DeltaTimeInsideAFixedStepIsTheFixedStep) {
    Runtime runtime;
    Time::SetFixedDeltaTime(0.02f);
    auto* r = SceneObject::Create("o")->AddComponent<Recorder>();
    runtime.Frame(0.01f);  // start
    // No delta time is negative, so a step that never ran would show up as -1.
    float seenInFixed = -1.0f;
    struct Probe : EngineSystem {
        float* out;
        explicit Probe(float* o) : out(o) {}
        void FixedStep(float) override { *out = Time::DeltaTime(); }
    };
    runtime.AddSystem<Probe>(&seenInFixed);
    runtime.Frame(0.03f);
    EXPECT_FLOAT_EQ(seenInFixed, 0.02f);
    // After the steps, DeltaTime is back to the length of the whole frame.
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.03f);
    (void)r;
}

}  // namespace
