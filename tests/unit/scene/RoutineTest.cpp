/*
 * Checks that routines advance at the right moments, using a Recorder only as the host that
 * StartRoutine needs. Each step is a lambda that counts its calls and returns the Wait that
 * decides when it runs next. The tests then drive frames and compare the counts.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/scene/Runtime.h"
#include "tests/unit/scene/Recorder.h"

using namespace Engine;

namespace {

TEST(Routine, FirstStepRunsAtOnceThenOncePerFrame) {
    Runtime runtime;
    auto* host = SceneObject::Create("host")->AddComponent<Recorder>();
    std::vector<long> frames;
    host->StartRoutine([&] {
        frames.push_back(Time::FrameCount());
        return frames.size() < 3 ? Wait::NextFrame() : Wait::Done();
    });
    // The first step ran inside StartRoutine, before any frame, hence frame 0. Two more follow in
    // frames 1 and 2, the third returns Done, and the last three frames run no step.
    EXPECT_EQ(frames, (std::vector<long>{0}));
    for (int i = 0; i < 5; ++i) runtime.Frame(0.01f);
    EXPECT_EQ(frames, (std::vector<long>{0, 1, 2}));
    EXPECT_EQ(runtime.GetWorld().RoutineCount(), 0u);
}

TEST(Routine, WaitsForConditionsAndRealTime) {
    Runtime runtime;
    auto* host = SceneObject::Create("host")->AddComponent<Recorder>();
    bool ready = false;
    int stage = 0;
    host->StartRoutine([&] {
        ++stage;
        if (stage == 1) return Wait::Until([&] { return ready; });
        if (stage == 2) return Wait::RealSeconds(0.5f);
        return Wait::Done();
    });
    runtime.Frame(0.1f);
    runtime.Frame(0.1f);
    EXPECT_EQ(stage, 1);
    ready = true;
    runtime.Frame(0.1f);
    EXPECT_EQ(stage, 2);
    Time::SetTimeScale(0.0f);  // real time goes on while paused
    // Four frames give about 0.4 of the 0.5 seconds, and the 0.125 below brings it to about 0.525.
    // Both sums stay clear of 0.5, so the rounding of 0.1 cannot tip the result.
    for (int i = 0; i < 4; ++i) runtime.Frame(0.1f);
    EXPECT_EQ(stage, 2);
    runtime.Frame(0.125f);
    EXPECT_EQ(stage, 3);
}

TEST(Routine, EndsWithItsHost) {
    Runtime runtime;
    SceneObject* o = SceneObject::Create("host");
    auto* host = o->AddComponent<Recorder>();
    int steps = 0;
    host->StartRoutine([&] {
        ++steps;
        return Wait::NextFrame();
    });
    runtime.Frame(0.01f);
    runtime.GetWorld().Destroy(o);
    runtime.Frame(0.01f);
    runtime.Frame(0.01f);
    // One step at the start and one in the first frame; the lambda never returns Done, so only the
    // host's destruction ends it.
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(runtime.GetWorld().RoutineCount(), 0u);
}

}  // namespace
