// Skeleton playback: starting, completing, interrupting, mesh rebuilds and direction-aware playing.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/animation/V_Animation.h"
#include "game/animation/V_Skeleton_Updater.h"
#include "game/animation/V_UnitAnimation.h"
#include "game/animation/V_UnitSkeleton.h"
#include "tests/support/AllocationCounter.h"
#include "tests/unit/animation/AnimTestSupport.h"

using namespace V_AnimationSystem;
using AnimTest::Key;

namespace {
// A content root with "DefaultAnimation" (Body, Head) and a walking type of two directions.
class SkeletonFixture : public ::testing::Test {
protected:
    // Files are written first, then Init loads them, and only then can the type look its clips up
    // by name. The skeleton comes last because it starts on the default animation as soon as it is
    // built, so that clip must be loaded by then.
    void SetUp() override {
        content.Write(*AnimTest::StillAnim("DefaultAnimation", {"Body", "Head"}));
        for (const char* dir : {"Down", "Right"}) {
            std::vector<AnimTest::FramePtr> frames;
            // Each frame's x equals its index, so a position read back from the mesh or a body
            // part tells which frame is showing.
            for (int i = 0; i < 4; ++i) frames.push_back(Key(1, {static_cast<float>(i), 0, 0}));
            content.Write(*AnimTest::Anim(std::string("dT_Walk") + dir,
                                          {AnimTest::Track("Body", frames), AnimTest::Track("Head", frames)}));
        }
        V_Animation::Init();
        walk = UnitAnimType::CreateNew("dT_Walk");
        walk->TryFillDirections();
        // Left gets the right-facing clip by hand, so two directions share one animation.
        // PlayAnimWithinOneOctantStartsOnce depends on that.
        walk->SetAnim(UnitAnim::AnimDir::Left, UnitAnim::GetUnitAnim("dT_WalkRight"));
        skeleton = std::make_unique<V_UnitSkeleton>(1.0f, nullptr, nullptr);
    }

    // Declared first and so destroyed last: the content outlives the type and the skeleton that
    // were made from it.
    AnimTest::TempContent content;
    std::shared_ptr<UnitAnimType> walk;
    std::unique_ptr<V_UnitSkeleton> skeleton;
};
}  // namespace

TEST_F(SkeletonFixture, ANewSkeletonPlaysTheDefaultAnimationWithAMesh) {
    EXPECT_EQ(skeleton->GetActiveUnitAnim(), UnitAnim::DefaultAnimation);
    ASSERT_TRUE(skeleton->GetMesh());
    // Two tracks, Body and Head, give one quad each: 2 x 4 vertices and 2 x 6 triangle indices.
    EXPECT_EQ(skeleton->GetMesh()->VertexCount(), 8);
    EXPECT_EQ(skeleton->GetMesh()->Triangles().size(), 12u);
    EXPECT_TRUE(skeleton->GetMesh()->IsDynamic());
}

TEST_F(SkeletonFixture, TheFirstFrameTriggerFiresBeforeOnAnyPlayAnim) {
    std::vector<std::string> events;
    // START sits on frame 0, which no Update ever steps onto in this test, so PlayAnim itself has
    // to fire it. The shared vector records the order of the two callbacks.
    auto anim = AnimTest::Anim("poke", {AnimTest::Track("Body", {Key(1, {}, 0, "START"), Key(1, {})})});
    skeleton->OnAnyPlayAnim.Subscribe([&events](const std::shared_ptr<UnitAnim>& a) { events.push_back("play " + a->name); });
    skeleton->PlayAnim(anim, 1, nullptr, [&events](const std::string& t) { events.push_back(t); }, nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"START", "play poke"}));
}

TEST_F(SkeletonFixture, CompletionFiresOnceWhenTheLastTrackWraps) {
    // The tracks differ in length on purpose: with 0.1 s per frame, Body wraps on its second step
    // and Head on its third. Completion has to wait for the longer one.
    auto anim = AnimTest::Anim("two", {AnimTest::Track("Body", {Key(1, {}), Key(1, {})}),
                                       AnimTest::Track("Head", {Key(1, {}), Key(1, {}), Key(1, {})})});
    int completions = 0, any = 0;
    skeleton->OnAnyAnimComplete.Subscribe([&any](const std::shared_ptr<UnitAnim>&) { ++any; });
    skeleton->PlayAnim(anim, 1, [&completions](const std::shared_ptr<UnitAnim>&) { ++completions; }, nullptr, nullptr);
    // The first step is taken as soon as time passes and the next after 0.1 s, so 0.15 s makes two
    // steps: Body goes 0, 1, 0 and Head reaches index 2.
    skeleton->Update(0.15f);  // Body has wrapped, Head has not
    EXPECT_EQ(completions, 0);
    skeleton->Update(0.2f);  // both wrapped
    EXPECT_EQ(completions, 1);
    // Five more seconds loop both tracks many times. The completion callback is used up by its
    // first call, so neither counter moves again.
    skeleton->Update(5.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(any, 1);
    EXPECT_TRUE(skeleton->HasAlreadyLooped());
}

// The default animation was started without a completion callback. The shared event is raised
// together with that callback, so a full second of play leaves the counter at 0.
TEST_F(SkeletonFixture, OnAnyAnimCompleteNeedsAOneShotCallback) {
    int any = 0;
    skeleton->OnAnyAnimComplete.Subscribe([&any](const std::shared_ptr<UnitAnim>&) { ++any; });
    skeleton->Update(1.0f);
    EXPECT_EQ(any, 0);
}

TEST_F(SkeletonFixture, InterruptionCallsTheStoredCallbackOnly) {
    auto first = UnitAnim::GetUnitAnim("dT_WalkDown"), second = UnitAnim::GetUnitAnim("dT_WalkRight");
    std::vector<std::string> calls;
    int any = 0;
    // The shared event follows the same rule as the stored callback: replacing the default
    // animation, which has none, does not count.
    skeleton->OnAnyAnimInterrupted.Subscribe([&any](const std::shared_ptr<UnitAnim>&, const std::shared_ptr<UnitAnim>&, bool) { ++any; });
    skeleton->PlayAnim(first, 1, nullptr, nullptr,
                       [&calls](const std::shared_ptr<UnitAnim>& old, const std::shared_ptr<UnitAnim>& next, bool looped) {
                           calls.push_back(old->name + ">" + next->name + (looped ? " looped" : ""));
                       });
    // One second is more than the 0.4 s that four frames last, so the clip has wrapped and the
    // callback receives looped as true.
    skeleton->Update(1.0f);
    skeleton->PlayAnim(second, 1, nullptr, nullptr, nullptr);
    // The second play stored no interruption callback, so replacing it adds nothing to the list
    // and leaves the shared counter at 1.
    skeleton->PlayAnim(first, 1, nullptr, nullptr, nullptr);
    EXPECT_EQ(calls, std::vector<std::string>{"dT_WalkDown>dT_WalkRight looped"});
    EXPECT_EQ(any, 1);
}

// The first update rebuilds the mesh. Counted from there, the second update reaches 10 ms and is
// held back, while the third reaches 20 ms, passes the 16 ms limit and rebuilds again.
TEST_F(SkeletonFixture, MeshRebuildsAreLimitedToOneIn16Milliseconds) {
    skeleton->PlayAnim(UnitAnim::GetUnitAnim("dT_WalkDown"), 1, nullptr, nullptr, nullptr);
    auto version = [this] { return skeleton->GetMesh()->Version(); };
    std::uint64_t v0 = version();
    skeleton->Update(0.01f);
    std::uint64_t v1 = version();
    skeleton->Update(0.01f);
    std::uint64_t v2 = version();
    skeleton->Update(0.01f);
    std::uint64_t v3 = version();
    EXPECT_GT(v1, v0);
    EXPECT_EQ(v2, v1);
    EXPECT_GT(v3, v2);
}

TEST_F(SkeletonFixture, ALargeStepFiresEveryTriggerAndRebuildsOnce) {
    std::vector<AnimTest::FramePtr> frames;
    // Every frame carries its own trigger and its own x, so a skipped step would show in the
    // trigger list and a stale mesh in the vertices.
    for (int i = 0; i < 6; ++i) frames.push_back(Key(1, {static_cast<float>(i), 0, 0}, 0, "t" + std::to_string(i)));
    std::vector<std::string> fired;
    skeleton->PlayAnim(AnimTest::Anim("many", {AnimTest::Track("Body", frames)}), 1, nullptr,
                       [&fired](const std::string& t) { fired.push_back(t); }, nullptr);
    // Starting the animation has already fired t0; clearing leaves only what the update fires.
    fired.clear();
    std::uint64_t before = skeleton->GetMesh()->Version();
    skeleton->Update(0.45f);  // four and a half frame durations: five steps
    EXPECT_EQ(fired, (std::vector<std::string>{"t1", "t2", "t3", "t4", "t5"}));
    EXPECT_EQ(skeleton->GetMesh()->Version() - before, 4u);  // one rebuild: clear + three arrays
    // The body stands at x = 5 on the last frame reached and its first corner lies one unit to the
    // left. The single rebuild therefore shows the state after all five steps, not one in between.
    EXPECT_FLOAT_EQ(skeleton->GetMesh()->Vertices()[0].x, 5.0f - 1.0f);
}

TEST_F(SkeletonFixture, VariableSortingDrawsLowerOrdersFirst) {
    // The tracks are handed over front first, and Front's order changes from 0 to 5 between its
    // frames. The list has to be sorted by the current orders for Back, at -100, to come first.
    auto back = AnimTest::Track("Back", {Key(1, {}, 0, "", -100), Key(1, {}, 0, "", -100)});
    auto front = AnimTest::Track("Front", {Key(1, {}, 0, "", 0), Key(1, {}, 0, "", 5)});
    skeleton->PlayAnim(AnimTest::Anim("sorted", {front, back}), 1, nullptr, nullptr, nullptr);
    skeleton->Update(0.01f);
    const auto& anims = skeleton->GetAnims();
    ASSERT_EQ(anims.size(), 2u);
    EXPECT_EQ(anims[0]->bodyPart.customName, "Back");
}

TEST_F(SkeletonFixture, UpdateAnimKeepsFrameIndicesOnlyWhenTheTypeStays) {
    V_UnitAnimation animation(*skeleton);
    animation.UpdateAnim(walk, Engine::Vector3{0, -1, 0}, 1.0f);
    // Two steps, from index 0 to index 2. Any index other than 0 would do, since a restart has to
    // be told apart from a continued play.
    skeleton->Update(0.15f);
    EXPECT_EQ(skeleton->GetAnims()[0]->GetCurrentFrameNumberIndex(), 2);
    // Same type, new direction: the clip changes but the frame index carries over, so a turning
    // character does not restart its stride.
    animation.UpdateAnim(walk, Engine::Vector3{1, 0, 0}, 1.0f);
    EXPECT_EQ(animation.GetActiveAnim(), UnitAnim::GetUnitAnim("dT_WalkRight"));
    EXPECT_EQ(skeleton->GetAnims()[0]->GetCurrentFrameNumberIndex(), 2);
    // The other type uses a clip already played here for all directions. The index still returns
    // to 0, so the type decides, not the clip.
    auto other = UnitAnimType::CreateNew("other");
    other->SetAnimAll(UnitAnim::GetUnitAnim("dT_WalkDown"));
    animation.UpdateAnim(other, Engine::Vector3{1, 0, 0}, 1.0f);
    EXPECT_EQ(skeleton->GetAnims()[0]->GetCurrentFrameNumberIndex(), 0);
}

TEST_F(SkeletonFixture, PlayAnimWithinOneOctantStartsOnce) {
    V_UnitAnimation animation(*skeleton);
    int plays = 0;
    skeleton->OnAnyPlayAnim.Subscribe([&plays](const std::shared_ptr<UnitAnim>&) { ++plays; });
    // The two directions lie about 5.7 and 11.3 degrees off straight right, in the same octant, so
    // the second call leaves the running play alone.
    animation.PlayAnim(walk, Engine::Vector3{1, 0.1f, 0}, 1.0f);
    animation.PlayAnim(walk, Engine::Vector3{1, 0.2f, 0}, 1.0f);
    EXPECT_EQ(plays, 1);
    // Left maps to the same clip as right, yet this counts as a new play: the comparison is made
    // on the direction and not on the animation.
    animation.PlayAnim(walk, Engine::Vector3{-1, 0, 0}, 1.0f);
    EXPECT_EQ(plays, 2);
}

TEST_F(SkeletonFixture, ContinuingIntoFewerPartsKeepsTheSharedOnes) {
    skeleton->PlayAnim(UnitAnim::GetUnitAnim("dT_WalkDown"), 1, nullptr, nullptr, nullptr);
    skeleton->Update(0.15f);
    // Three frames make index 2 the last valid one, so the index carried over from the four-frame
    // walk still fits. Head has no counterpart in the new animation and its track is dropped.
    std::vector<AnimTest::FramePtr> frames = {Key(1, {}), Key(1, {}), Key(1, {})};
    skeleton->PlayAnimContinueFrames(AnimTest::Anim("bodyOnly", {AnimTest::Track("Body", frames)}), 1);
    ASSERT_EQ(skeleton->GetAnims().size(), 1u);
    EXPECT_EQ(skeleton->GetAnims()[0]->GetCurrentFrameNumberIndex(), 2);
}

TEST_F(SkeletonFixture, BodyPartPositionFallsBackToTheConvertedOrigin) {
    // The conversion shifts local positions by (10, 20). After one step Head is at local x = 1,
    // which becomes 11; Tail has no track, so the local origin is converted and gives (10, 20).
    V_UnitSkeleton placed(1.0f, [](Engine::Vector3 p) { return p + Engine::Vector3{10, 20, 0}; }, nullptr);
    placed.PlayAnim(UnitAnim::GetUnitAnim("dT_WalkDown"), 1, nullptr, nullptr, nullptr);
    placed.Update(0.05f);
    EXPECT_EQ(placed.GetBodyPartPosition("Head"), (Engine::Vector3{11, 20, 0}));
    EXPECT_EQ(placed.GetBodyPartPosition("Tail"), (Engine::Vector3{10, 20, 0}));
}

TEST_F(SkeletonFixture, ACallbackThatStartsAnotherAnimationEndsTheStep) {
    auto next = UnitAnim::GetUnitAnim("dT_WalkRight");
    V_UnitSkeleton* s = skeleton.get();
    auto anim = AnimTest::Anim("chain", {AnimTest::Track("Body", {Key(1, {}), Key(1, {}, 0, "GO")})});
    // The handler replaces the animation from inside the update that fired it, so the skeleton
    // must cope with its track list changing during the step loop.
    skeleton->PlayAnim(anim, 1, nullptr, [s, next](const std::string&) { s->PlayAnim(next, 1, nullptr, nullptr, nullptr); }, nullptr);
    skeleton->Update(0.15f);
    EXPECT_EQ(skeleton->GetActiveUnitAnim(), next);
    // 0.15 s is worth two steps and GO fires on the first. The remaining step must not be spent on
    // the new animation, which therefore still stands on frame 0.
    EXPECT_EQ(skeleton->GetAnims()[0]->GetCurrentFrameNumberIndex(), 0);
}

namespace {
// What one play shows over eight steps of 0.1 s: the body's frame, the head track's part, and every
// trigger, each tagged with the handler that heard it.
std::vector<std::string> Watch(V_UnitSkeleton& skeleton) {
    std::vector<std::string> seen;
    // State is recorded before each update, so the first entries show the play as it started. With
    // two tracks a step adds three strings, 24 in all. Triggers are collected by the handlers the
    // caller passed to PlayAnim.
    for (int step = 0; step < 8; ++step) {
        for (const auto& track : skeleton.GetAnims())
            seen.push_back(track->bodyPart.customName + "@" + std::to_string(track->GetCurrentFrameNumberIndex()));
        seen.push_back("looped " + std::to_string(skeleton.HasAlreadyLooped()));
        skeleton.Update(0.1f);
    }
    return seen;
}
}  // namespace

TEST_F(SkeletonFixture, AReplayedAnimationPlaysAsItsFirstPlayDidAndAllocatesNothing) {
    auto poke = AnimTest::Anim("poke", {AnimTest::Track("Body", {Key(1, {}), Key(1, {}, 0, "HIT"), Key(1, {})}),
                                        AnimTest::Track("Head", {Key(1, {}), Key(1, {})})});
    auto other = AnimTest::Anim("other", {AnimTest::Track("Body", {Key(1, {1, 0, 0})})});
    // Four frames against the two of the animation's own head track, so the frame count later
    // tells which of them is in place.
    auto swapped = AnimTest::Track("Head", {Key(1, {5, 5, 0}), Key(1, {}), Key(1, {}), Key(1, {})});
    std::vector<std::string> heard;
    int completions = 0;
    // The callbacks are built as named objects ahead of the measured scope, so constructing them
    // is not counted as part of the replay.
    const V_UnitSkeleton::OnAnimTrigger first = [&heard](const std::string& t) { heard.push_back("first " + t); };
    const V_UnitSkeleton::OnAnimTrigger again = [&heard](const std::string& t) { heard.push_back("again " + t); };
    const V_UnitSkeleton::OnAnimComplete done = [&completions](const std::shared_ptr<UnitAnim>&) { ++completions; };

    skeleton->PlayAnim(poke, 1, done, first, nullptr);
    // A layer puts a track of its own on the head while the first play runs.
    ASSERT_TRUE(skeleton->TryReplaceBodyPartSkeletonAnim("Head", swapped));
    const std::vector<std::string> firstPlay = Watch(*skeleton);
    const std::vector<std::string> firstHeard = heard;
    // Another animation runs in between, so the replay has to return to a player that is no longer
    // the current one.
    skeleton->PlayAnim(other, 1, nullptr, nullptr, nullptr);
    skeleton->Update(0.05f);

    heard.clear();
    std::vector<std::string> replay;
    replay.reserve(firstPlay.size());
    std::uint64_t allocations = 0;
    {
        // The inner block confines the count to the PlayAnim call. The total is copied out while
        // the scope still exists.
        AllocationCounter::Scope scope;
        skeleton->PlayAnim(poke, 1, done, again, nullptr);
        allocations = scope.Allocations();
    }
    EXPECT_EQ(allocations, 0u) << "the player of the first play is restarted";
    replay = Watch(*skeleton);
    // The replay starts clean: the head's own track again, not the one the layer put in.
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.front(), "again HIT") << "the replay's own handler, not the first play's";
    EXPECT_EQ(heard.size(), firstHeard.size());
    // One completion per play: the completion state has to be reset by the replay, or the second
    // call would be missing.
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(replay[0], "Body@0");
    EXPECT_EQ(replay[1], "Head@0");
    const auto head = skeleton->GetSkeletonUpdater()->GetAnimWithBodyPartName("Head");
    ASSERT_TRUE(head);
    EXPECT_EQ(head->GetTotalFrameCount(), 2) << "the animation's own head track";
    // Frame for frame the same as a skeleton that plays it for the first time.
    V_UnitSkeleton fresh(1.0f, nullptr, nullptr);
    // The fresh skeleton plays without callbacks, which does not affect the comparison: Watch
    // records only frame indices and the looped flag.
    fresh.PlayAnim(poke, 1, nullptr, nullptr, nullptr);
    EXPECT_EQ(replay, Watch(fresh));

    // The current animation asked for again starts over from its first frame.
    skeleton->PlayAnim(poke, 1, nullptr, nullptr, nullptr);
    // After two steps Body is at index 2 while the two-frame Head has wrapped to 0, so Body is the
    // track that proves the restart.
    skeleton->Update(0.15f);
    skeleton->PlayAnim(poke, 1, nullptr, nullptr, nullptr);
    for (const auto& track : skeleton->GetAnims()) EXPECT_EQ(track->GetCurrentFrameNumberIndex(), 0);
}
