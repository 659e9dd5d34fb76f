/*
 * Checks when components get their hooks and when objects cease to exist, by driving a Runtime
 * frame by frame and looking at what was recorded. Recorder components append "tag:hook" lines to
 * the journal that their static pointer names; the fixture points it at its own journal before a
 * test and resets it afterwards. Where a test compares the whole journal, a missing, extra or
 * reordered hook fails it. The tests on destruction also hold a Ref and watch it turn false.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/scene/Runtime.h"
#include "tests/unit/scene/Recorder.h"

using namespace Engine;

// Null unless a fixture sets it. Note then drops its line, which lets the routine tests use a
// Recorder as a plain host without any journal.
Journal* Recorder::journal = nullptr;
const char* Recorder::nextTag = "r";

namespace {

class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override { Recorder::journal = &journal; }
    void TearDown() override {
        Recorder::journal = nullptr;
        Recorder::nextTag = "r";
    }
    // The tag travels through the static because a Recorder copies nextTag while it is
    // constructed, and its creation hooks already print it. Putting "r" back keeps a later plain
    // AddComponent from inheriting this tag.
    Recorder* Add(SceneObject* o, const char* tag) {
        Recorder::nextTag = tag;
        Recorder* r = o->AddComponent<Recorder>();
        Recorder::nextTag = "r";
        return r;
    }
    // Frames without fixed steps unless asked, so journals stay short.
    void Frame(float dt = 0.001f) { runtime.Frame(dt); }

    // Members are destroyed in reverse order, so the journal goes before the runtime. TearDown has
    // nulled Recorder::journal by then, so a hook run while the runtime is destroyed cannot write
    // to a dead journal.
    Runtime runtime;
    Journal journal;
};

TEST_F(Lifecycle, CreationHooksRunAtOnceFirstFrameStepOnTheNextFrame) {
    SceneObject* o = SceneObject::Create("o");
    Add(o, "a");
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"a:create", "a:enable"}));
    journal.Clear();
    Frame();
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"a:start", "a:update", "a:late"}));
}

TEST_F(Lifecycle, ObjectsCreatedDuringAFrameStartOnTheNextFrame) {
    SceneObject* o = SceneObject::Create("spawner");
    auto* spawner = Add(o, "s");
    bool spawned = false;
    spawner->onUpdate = [&](Recorder&) {
        // onUpdate runs again in the second frame; without the flag that frame would spawn another
        // child and add its lines.
        if (spawned) return;
        spawned = true;
        Add(SceneObject::Create("child"), "c");
    };
    Frame();
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"s:create", "s:enable", "s:start", "s:update", "c:create", "c:enable", "s:late"}));
    journal.Clear();
    Frame();
    // The child's start comes before the spawner's update: the start pass covers all objects
    // before the update pass begins.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"c:start", "s:update", "c:update", "s:late", "c:late"}));
}

TEST_F(Lifecycle, DisabledAndInactiveComponentsGetNoStepsAndStartOnlyOnce) {
    SceneObject* o = SceneObject::Create("o");
    auto* r = o->AddComponent<Recorder>();
    Frame();
    r->SetEnabled(false);
    Frame();
    r->SetEnabled(true);
    o->SetActive(false);
    Frame();
    o->SetActive(true);
    Frame();
    // The second and third frames add nothing. The two middle pairs come straight from SetEnabled
    // and SetActive, and the last frame goes from enable to update with no second start.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"r:create", "r:enable", "r:start", "r:update", "r:late", "r:disable",
                                                       "r:enable", "r:disable", "r:enable", "r:update", "r:late"}));
}

TEST_F(Lifecycle, CreationHooksRunOnInactiveObjectsButEnableWaits) {
    SceneObject* parent = SceneObject::Create("parent");
    parent->SetActive(false);
    SceneObject* child = SceneObject::Create("child", &parent->GetTransform());
    child->AddComponent<Recorder>();
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"r:create"}));
    parent->SetActive(true);
    EXPECT_TRUE(child->ActiveInHierarchy());
    EXPECT_EQ(journal.lines.back(), "r:enable");
}

TEST_F(Lifecycle, ADestroyedObjectIsReadableUntilTheEndOfTheFrameThenNone) {
    SceneObject* o = SceneObject::Create("victim");
    auto* r = o->AddComponent<Recorder>();
    SceneObject* child = SceneObject::Create("part", &o->GetTransform());
    Ref<SceneObject> ref = o, childRef = child;
    Ref<Recorder> componentRef = r;
    Frame();
    journal.Clear();
    runtime.GetWorld().Destroy(o);
    EXPECT_TRUE(ref);
    EXPECT_EQ(ref->Name(), "victim");
    Frame();  // destroyed at the end of this frame; no steps in it any more
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"r:disable", "r:destroy"}));
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(componentRef);
    EXPECT_EQ(runtime.GetWorld().ObjectCount(), 0u);
}

TEST_F(Lifecycle, DestroyAfterADelayCountsGameTime) {
    SceneObject* o = SceneObject::Create("o");
    Ref<SceneObject> ref = o;
    runtime.GetWorld().Destroy(o, 0.5f);
    // Three frames make 0.375 of the 0.5 seconds, the ten paused ones add nothing, and the last
    // makes exactly 0.5. Multiples of 0.125 are exact in a float, so no rounding shifts the frame
    // in which the object goes.
    for (int i = 0; i < 3; ++i) runtime.Frame(0.125f);
    EXPECT_TRUE(ref);
    Time::SetTimeScale(0.0f);
    for (int i = 0; i < 10; ++i) runtime.Frame(0.125f);
    EXPECT_TRUE(ref) << "paused game time does not advance the delay";
    Time::SetTimeScale(1.0f);
    runtime.Frame(0.125f);
    EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, ExecutionOrderSortsEveryPass) {
    auto add = [&](const char* tag, int order) {
        auto* r = SceneObject::Create(tag)->AddComponent<Recorder>();
        r->tag = tag;
        r->order = order;
    };
    add("late", 10);
    add("early", -10);
    add("middle", 0);
    // The tags are set only after AddComponent, so the creation hooks were recorded as "r"; they
    // are dropped here. The objects are also made in another order than the expected one, so
    // creation order alone would fail.
    journal.Clear();
    Frame();
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"early:start", "middle:start", "late:start", "early:update", "middle:update",
                                                       "late:update", "early:late", "middle:late", "late:late"}));
}

TEST_F(Lifecycle, HooksThatDestroyOtherObjectsMidPassAreSafe) {
    SceneObject* a = SceneObject::Create("a");
    SceneObject* b = SceneObject::Create("b");
    auto* ra = a->AddComponent<Recorder>();
    ra->tag = "a";
    b->AddComponent<Recorder>()->tag = "b";
    // Both have order 0, and a, made first, updates first. Its hook therefore destroys b while b's
    // update in the same pass is still to come.
    ra->onUpdate = [&](Recorder&) { runtime.GetWorld().Destroy(b); };
    Frame();
    EXPECT_EQ(std::count(journal.lines.begin(), journal.lines.end(), "b:update"), 0);
    EXPECT_EQ(journal.lines.back(), "b:destroy");
}

TEST_F(Lifecycle, KeptObjectsSurviveReplacingTheScene) {
    SceneObject* kept = SceneObject::Create("kept");
    SceneObject* child = SceneObject::Create("child", &kept->GetTransform());
    child->KeepAcrossLoads();  // marks the whole hierarchy
    SceneObject* gone = SceneObject::Create("gone");
    Ref<SceneObject> keptRef = kept, goneRef = gone;
    // Takes effect at once: goneRef is already false below, without a frame in between.
    runtime.GetWorld().DestroyAllExceptKept();
    EXPECT_TRUE(keptRef);
    EXPECT_FALSE(goneRef);
}

}  // namespace
