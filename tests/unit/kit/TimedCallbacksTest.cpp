/*
 * Drives one-shot timers, periodic callbacks and per-frame updaters by stepping a Runtime with
 * chosen frame lengths. Creating one enters it in a registry that can be searched or stopped by
 * name, and its callback then runs from the frames. The tests cover when callbacks fire, how
 * pausing affects them, how they end, and what becomes of the registries when the scene's objects
 * are destroyed.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "game/kit/FunctionPeriodic.h"
#include "game/kit/FunctionTimer.h"
#include "game/kit/FunctionUpdater.h"

using namespace Quillfen::Utils;
using Engine::Runtime;
using Engine::SceneObject;
using Engine::Time;

namespace {

class TimedCallbacks : public ::testing::Test {
protected:
    // Built anew for each test, as the registry sizes checked below count from empty.
    Runtime runtime;
};

TEST_F(TimedCallbacks, ATimerOfZeroFiresOnTheNextFrameNotDuringCreate) {
    int calls = 0;
    FunctionTimer::Create([&] { ++calls; }, 0.0f);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(FunctionTimer::TimerList().size(), 1u);
    // A timer made without a name still gets the prefix with its trailing space, so the lookup
    // must include that space.
    EXPECT_NE(SceneObject::Find("FunctionTimer Object "), nullptr);
    EXPECT_NE(SceneObject::Find("FunctionTimer_Global"), nullptr);
    runtime.Frame(0.016f);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(FunctionTimer::TimerList().empty());
    // A second frame shows that the timer fires once and that its hook object is gone afterwards.
    runtime.Frame(0.016f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(SceneObject::Find("FunctionTimer Object "), nullptr);
}

TEST_F(TimedCallbacks, PeriodicCarriesTheOvershootIntoTheNextPeriod) {
    std::vector<float> at;
    std::vector<float> remaining;
    std::shared_ptr<FunctionPeriodic> periodic;
    periodic = FunctionPeriodic::Create([&] { at.push_back(Time::GameTime()); }, 1.0f);
    for (int i = 0; i < 8; ++i) {
        runtime.Frame(0.375f);
        // A longer `at` means the callback ran in this frame. The timer is read after the frame,
        // when the next period has already been added to it.
        if (at.size() > remaining.size()) remaining.push_back(periodic->timer + 0.0f);
    }
    // Frames of 0.375 s: calls at 1.125, 2.25 and 3.0 s.
    ASSERT_EQ(at.size(), 3u);
    EXPECT_FLOAT_EQ(at[0], 1.125f);
    EXPECT_FLOAT_EQ(at[1], 2.25f);
    EXPECT_FLOAT_EQ(at[2], 3.0f);
    // Three frames take the timer from 1 to -0.125, and adding the period gives 0.875. Three more
    // reach -0.25, which gives 0.75, and two more land on exactly 0, which gives 1.
    EXPECT_FLOAT_EQ(remaining[0], 0.875f);
    EXPECT_FLOAT_EQ(remaining[1], 0.75f);
    EXPECT_FLOAT_EQ(remaining[2], 1.0f);
}

TEST_F(TimedCallbacks, TriggerImmediatelyCallsDuringCreateWithoutAskingTestDestroy) {
    int calls = 0, asked = 0;
    // The one flag passed as true causes the call inside Create. The destroy test is first asked
    // after the regular call, once four frames of 0.25 s fill the period.
    FunctionPeriodic::Create([&] { ++calls; }, [&] { ++asked; return false; }, 1.0f, "p", false, true, false);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(asked, 0);
    for (int i = 0; i < 4; ++i) runtime.Frame(0.25f);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(asked, 1);
}

TEST_F(TimedCallbacks, TestDestroyEndsAPeriodicRightAfterACall) {
    int calls = 0;
    // Calls come on frames 2 and 4. The predicate is asked after each and sees calls == 2 the
    // second time, so the other sixteen frames add nothing.
    FunctionPeriodic::Create([&] { ++calls; }, [&] { return calls == 2; }, 0.5f);
    for (int i = 0; i < 20; ++i) runtime.Frame(0.25f);
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(FunctionPeriodic::FuncList().empty());
}

TEST_F(TimedCallbacks, PauseStopsGameTimeCallbacksButNotUnscaledOnesOrUpdaters) {
    int game = 0, unscaled = 0, updates = 0, periodic = 0;
    FunctionTimer::Create([&] { ++game; }, 0.5f);
    // The final true puts this timer on unscaled time, so the ten frames of 0.1 s below carry it
    // past 0.5 s although the time scale is 0.
    FunctionTimer::Create([&] { ++unscaled; }, 0.5f, "u", true);
    FunctionPeriodic::Create([&] { ++periodic; }, 0.25f);
    auto updater = FunctionUpdater::Create([&] { ++updates; });
    Time::SetTimeScale(0.0f);
    for (int i = 0; i < 10; ++i) runtime.Frame(0.1f);
    EXPECT_EQ(game, 0);
    EXPECT_EQ(periodic, 0);
    EXPECT_EQ(unscaled, 1);
    EXPECT_EQ(updates, 10);
    updater->Pause();
    runtime.Frame(0.1f);
    EXPECT_EQ(updates, 10);
    updater->Resume();
    Time::SetTimeScale(1.0f);
    // Six frames give 0.6 s of game time, enough for the timer that stood still during the pause.
    // The resumed updater goes from 10 to 16, having missed only the frame in which it was paused
    // itself.
    for (int i = 0; i < 6; ++i) runtime.Frame(0.1f);
    EXPECT_EQ(game, 1);
    EXPECT_EQ(updates, 16);
}

TEST_F(TimedCallbacks, StoppingByNameWalksTheRegistryInOrder) {
    int a = 0, b = 0;
    FunctionTimer::Create([&] { ++a; }, 0.1f, "x");
    FunctionTimer::Create([&] { ++b; }, 0.1f, "x");
    FunctionTimer::Create([&] { ++b; }, 0.1f, "y");
    // Only the oldest "x" is stopped, which is the one counting `a`. The second "x" and the "y"
    // both count in `b`, hence 2 after the frame.
    FunctionTimer::StopFirstTimerWithName("x");
    FunctionTimer::StopAllTimersWithName("nobody");
    EXPECT_EQ(FunctionTimer::TimerList().size(), 2u);
    runtime.Frame(0.2f);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 2);

    FunctionPeriodic::Create([] {}, 1.0f, "");
    FunctionPeriodic::Create([] {}, 1.0f, "");
    FunctionPeriodic::Create([] {}, 1.0f, "keep");
    EXPECT_FALSE(FunctionPeriodic::IsFuncActive("nothing"));
    // stopAllWithSameName with "" ends every earlier unnamed periodic; the new one survives.
    FunctionPeriodic::Create([] {}, {}, 1.0f, "", true);
    // Four were created; "keep" and the newest unnamed one are left.
    EXPECT_EQ(FunctionPeriodic::FuncList().size(), 2u);
    FunctionPeriodic::StopAllFunc("keep");
    EXPECT_FALSE(FunctionPeriodic::IsFuncActive("keep"));
}

TEST_F(TimedCallbacks, UpdaterEndsWhenItsCallbackReturnsTrueAndCanDestroyItself) {
    int steps = 0;
    // A callback returning a bool ends its updater with true, here on the third step.
    FunctionUpdater::Create([&] { return ++steps == 3; });
    for (int i = 0; i < 5; ++i) runtime.Frame(0.016f);
    EXPECT_EQ(steps, 3);
    // Declared ahead of Create because the lambda captures the pointer by reference. It is
    // assigned by the time the callback first runs, in a later frame.
    std::shared_ptr<FunctionUpdater> self;
    int selfSteps = 0;
    self = FunctionUpdater::Create([&] {
        ++selfSteps;
        self->DestroySelf();
    });
    for (int i = 0; i < 3; ++i) runtime.Frame(0.016f);
    EXPECT_EQ(selfSteps, 1);
    EXPECT_TRUE(FunctionUpdater::UpdaterList().empty());
}

TEST_F(TimedCallbacks, RemoveTimerLeavesTheHookRunning) {
    int calls = 0;
    auto timer = FunctionTimer::Create([&] { ++calls; }, 0.1f, "t");
    // Takes the timer out of the registry only. The stop by name no longer finds it, and it still
    // fires from its hook object.
    FunctionTimer::RemoveTimer(timer.get());
    FunctionTimer::StopAllTimersWithName("t");
    runtime.Frame(0.2f);
    EXPECT_EQ(calls, 1);
}

TEST_F(TimedCallbacks, TimerObjectHasNoLatch) {
    int calls = 0;
    auto object = FunctionTimer::CreateObject([&] { ++calls; }, 0.5f);
    // This object is advanced by hand. The second step brings the 0.5 s to zero and calls; the
    // third finds the time still used up and calls again.
    object->Update(0.25f);
    EXPECT_EQ(calls, 0);
    object->Update(0.25f);
    object->Update(0.25f);
    EXPECT_EQ(calls, 2);
}

TEST_F(TimedCallbacks, RegistriesStartAfreshAfterTheSceneIsGone) {
    FunctionTimer::Create([] {}, 10.0f, "old");
    auto global = FunctionPeriodic::Create_Global([] {}, {}, 10.0f);
    runtime.GetWorld().DestroyAllExceptKept();
    EXPECT_TRUE(FunctionTimer::TimerList().empty());
    EXPECT_NE(SceneObject::Find("FunctionTimer_Global"), nullptr) << "made again on first use";
    EXPECT_TRUE(FunctionPeriodic::FuncList().empty());
    EXPECT_TRUE(global->hookObject) << "a global periodic's hook survives the load";
}

}  // namespace
