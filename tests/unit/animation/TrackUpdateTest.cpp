// Frame advance of one track: triggers, completion and rates over large and small steps.

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/unit/animation/AnimTestSupport.h"

using namespace V_AnimationSystem;
using AnimTest::Key;

namespace {
// Five frames, every frame after the first with a trigger named after its index.
AnimTest::TrackPtr FiveFrames(std::vector<std::string>& fired, int& completions) {
    // Each frame's x position equals its index. Frame 0 gets an empty trigger name, so a full pass
    // is expected to report four triggers, t1 to t4.
    std::vector<AnimTest::FramePtr> frames;
    for (int i = 0; i < 5; ++i) frames.push_back(Key(1, {static_cast<float>(i), 0, 0}, 0, i == 0 ? "" : "t" + std::to_string(i)));
    auto track = AnimTest::Track("Body", frames, 0.1f);
    // Both callbacks hold references to the caller's variables, so these must outlive the track.
    // The tests declare them before it, which destroys them after it.
    track->onAnimTrigger = [&fired](const std::string& t) { fired.push_back(t); };
    track->onAnimComplete = [&completions](V_Skeleton_Anim&) { ++completions; };
    return track;
}
}  // namespace

// The expected values fit a timer that counts down from 0 and gains 0.1 for each frame entered:
// -0.25, then -0.15, -0.05 and 0.05. That is three steps, ending on frame 3 with 0.05 left, and
// the frames passed on the way still fire in order.
TEST(TrackAdvance, ALargeStepCrossesSeveralFramesAndFiresEachTrigger) {
    std::vector<std::string> fired;
    int completions = 0;
    auto track = FiveFrames(fired, completions);
    track->Update(0.25f);
    EXPECT_EQ(track->GetCurrentFrameNumberIndex(), 3);
    EXPECT_EQ(fired, (std::vector<std::string>{"t1", "t2", "t3"}));
    EXPECT_NEAR(track->frameTimer, 0.05f, 1e-6f);
    EXPECT_EQ(completions, 0);
}

// Four frame steps fit into 0.35, so the track stands on index 4. Completion belongs to entering
// that last frame, while `looped` is set by the later step back to index 0, which must not
// complete a second time.
TEST(TrackAdvance, EnteringTheLastFrameCompletesThenTheTrackWraps) {
    std::vector<std::string> fired;
    int completions = 0;
    auto track = FiveFrames(fired, completions);
    track->Update(0.35f);
    EXPECT_EQ(track->GetCurrentFrameNumberIndex(), 4);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(track->looped);
    track->UpdateNextFrame();
    EXPECT_EQ(track->GetCurrentFrameNumberIndex(), 0);
    EXPECT_TRUE(track->looped);
    EXPECT_EQ(completions, 1);
}

// Steps 4 and 9 enter the last frame and step 10 returns to index 0, giving two completions and 2
// x 4 triggers. Ending half a frame away from a boundary keeps float rounding from changing the
// number of steps.
TEST(TrackAdvance, AStepOverTwoPassesCompletesTwiceAndFiresEveryTriggerTwice) {
    std::vector<std::string> fired;
    int completions = 0;
    auto track = FiveFrames(fired, completions);
    track->Update(0.95f);  // ten frame steps, half a frame left
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(fired.size(), 8u);
    EXPECT_EQ(track->GetCurrentFrameNumberIndex(), 0);
}

TEST(TrackAdvance, StartingDoesNotFireTheFirstFrameUntilTested) {
    std::vector<std::string> fired;
    // Builds a fresh track for each check, while all of them report into the same `fired` list.
    // The final comparison therefore also shows that the earlier update added nothing.
    auto make = [&fired] {
        auto track = AnimTest::Track("Body", {Key(1, {}, 0, "first"), Key(1, {}), Key(1, {})});
        track->onAnimTrigger = [&fired](const std::string& t) { fired.push_back(t); };
        return track;
    };
    make()->Update(0.15f);
    EXPECT_TRUE(fired.empty());
    make()->TestFirstFrameTrigger();
    EXPECT_EQ(fired, std::vector<std::string>{"first"});
}

TEST(TrackAdvance, OneFrameWrapsAndCompletesOnEveryStep) {
    int completions = 0;
    // The single frame is both first and last, so a step wraps and completes at once: two steps,
    // two completions.
    auto track = AnimTest::Track("Body", {Key(1, {})});
    track->onAnimComplete = [&completions](V_Skeleton_Anim&) { ++completions; };
    track->UpdateNextFrame();
    track->UpdateNextFrame();
    EXPECT_EQ(completions, 2);
    EXPECT_TRUE(track->looped);
}

// Stacking divides the rate in force: 0.4 / 2 / 2 = 0.1. The unstacked call divides the authored
// rate again, 0.4 / 2 = 0.2, whatever came before. Dividing that by 1e9 would give 2e-10, so the
// floor of 0.00001 applies.
TEST(TrackRate, ModifiersStackAndTheUnstackedFormStartsFromTheAuthoredRate) {
    auto track = AnimTest::Track("Body", {Key(1, {})}, 0.4f);
    track->SetFrameRateMod(2);
    track->SetFrameRateMod(2);
    EXPECT_FLOAT_EQ(track->frameRate, 0.1f);
    track->SetFrameRateMod_DontStack(2);
    EXPECT_FLOAT_EQ(track->frameRate, 0.2f);
    track->SetFrameRateMod(1e9f);
    EXPECT_FLOAT_EQ(track->frameRate, 0.00001f);
}

// A duration of 0 or less never lets the frame timer recover, so every way of setting one keeps the
// shortest duration instead, and a step then ends.
TEST(TrackRate, NoDurationOfZeroOrLessIsEverInForce) {
    const float NOT_A_NUMBER = std::nanf("");
    struct Case {
        const char* name;
        // Applies one way of changing the duration to a track that was built with 0.1.
        std::function<void(V_Skeleton_Anim&)> set;
    };
    const Case cases[] = {
        {"modifier 0", [](V_Skeleton_Anim& t) { t.SetFrameRateMod(0.0f); }},
        {"negative modifier", [](V_Skeleton_Anim& t) { t.SetFrameRateMod(-2.0f); }},
        {"unstacked modifier 0", [](V_Skeleton_Anim& t) { t.SetFrameRateMod_DontStack(0.0f); }},
        {"unstacked negative modifier", [](V_Skeleton_Anim& t) { t.SetFrameRateMod_DontStack(-1.0f); }},
        {"authored 0", [](V_Skeleton_Anim& t) { t.SetFrameRateOriginal(0.0f); }},
        {"authored below 0", [](V_Skeleton_Anim& t) { t.SetFrameRateOriginal(-0.1f); }},
        {"authored not a number", [&](V_Skeleton_Anim& t) { t.SetFrameRateOriginal(NOT_A_NUMBER); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto track = AnimTest::Track("Body", {Key(1, {}), Key(1, {1, 0, 0})}, 0.1f);
        c.set(*track);
        // This has to be an ASSERT: with a duration of 0 the update below might not return. A rate
        // that is not a number fails here too, because its comparison is false.
        ASSERT_GE(track->frameRate, V_Skeleton_Anim::MIN_FRAME_RATE);
        // At the 0.00001 floor, this step takes about a hundred frame advances before the timer is
        // back at 0 or above.
        track->Update(0.001f);
        EXPECT_GE(track->frameTimer, 0.0f) << "the step ends with time left for the next frame";
    }
    // The rate given at building is checked apart from the setters, and must land exactly on the
    // minimum.
    auto built = AnimTest::Track("Body", {Key(1, {})}, 0.0f);
    EXPECT_FLOAT_EQ(built->frameRate, V_Skeleton_Anim::MIN_FRAME_RATE) << "a track built with 0";
}

TEST(TrackClone, ShallowClonesShareFramesAndDeepClonesCopyThem) {
    auto track = AnimTest::Track("Body", {Key(1, {}), Key(1, {})}, 0.4f);
    track->SetFrameRateMod(2);
    auto shallow = track->Clone();
    auto deep = track->CloneDeep();
    EXPECT_EQ(shallow->frames[1], track->frames[1]);
    EXPECT_NE(deep->frames[1], track->frames[1]);
    // A clone takes the rate in force, 0.4 / 2 = 0.2, as its authored rate, so later unstacked
    // modifiers on the clone start from 0.2 and not from 0.4.
    EXPECT_FLOAT_EQ(shallow->frameRateOriginal, 0.2f);
    // Writing through the original's frame shows the difference in use: the shallow clone sees the
    // new position, the deep one keeps the old.
    track->frames[1]->pos = {5, 0, 0};
    EXPECT_EQ(shallow->frames[1]->pos, (Engine::Vector3{5, 0, 0}));
    EXPECT_EQ(deep->frames[1]->pos, (Engine::Vector3{}));
}
