/*
 * Checks that TemplatePool hands out instances of a template, takes them back and reuses them. A
 * small component, Fuse, sits on the root and the child of the test template and counts its
 * enable, disable and take hooks, which shows what the pool did to an instance. The tests compare
 * pointers to tell reuse from a new instance, and Count and FreeCount to see what the pool still
 * tracks. Further tests cover a full pool, destroyed objects, a change of scene and memory
 * allocation in steady use.
 */
#include "engine/scene/TemplatePool.h"

#include <gtest/gtest.h>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/TempContent.h"

using namespace Engine;

namespace {

// Counts its hooks; `fuse` stands for per-use state that a take must re-arm.
class Fuse : public Component, public IPooled {
    ROLLFIRE_COMPONENT(Fuse)
public:
    int enables = 0;
    int disables = 0;
    int takes = 0;
    float fuse = 0.0f;
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
    void OnTakenFromPool() override {
        ++takes;
        fuse = 1.0f;
    }
};

class TemplatePoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        ComponentRegistry::Register<Fuse>();
        // Names unique to each test: the template cache is keyed by name.
        name = std::string("pfPooled_") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Scale and rotation differ from the defaults, so a reused root put back to scale 1 and
        // angle 0 would be noticed. The child has a Fuse too, to show that hooks reach the whole
        // hierarchy.
        content.Write("templates/" + name + ".json",
                      R"({"name": "Shot", "scale": [2, 3, 1], "rotation": 30, "components": [{"type": "Fuse"}],
                          "children": [{"name": "Glow", "components": [{"type": "Fuse"}]}]})");
        tpl = ObjectTemplate::Load(name);
        ASSERT_TRUE(tpl);
    }

    // A second template for tests that mix two in one pool. It has no Fuse, so Root must not be
    // called on its instances: it would dereference null.
    TemplateRef Other() {
        content.Write("templates/" + name + "_other.json", R"({"name": "Other"})");
        return ObjectTemplate::Load(name + "_other");
    }

    static Fuse& Root(SceneObject* o) { return *o->GetComponent<Fuse>(); }

    TestSupport::TempContent content;
    Runtime runtime;
    std::string name;
    TemplateRef tpl;
};

TEST_F(TemplatePoolTest, AGivenInstanceIsReusedPlacedAndReArmed) {
    TemplatePool pool;
    SceneObject* a = pool.Take(tpl, {1, 2, 0});
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(Root(a).takes, 1) << "a fresh instance hears the take too";
    Fuse* glow = a->GetTransform().Find("Glow")->Owner().GetComponent<Fuse>();
    EXPECT_EQ(glow->takes, 1) << "children hear it";

    // Changes what a user of the instance might change. The next take must undo it all: the scale
    // and angle from the template, fuse through OnTakenFromPool.
    Root(a).fuse = -5.0f;
    a->GetTransform().SetLocalScale({9, 9, 9});
    a->GetTransform().SetLocalAngle(200.0f);
    TemplatePool::Give(a);
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_EQ(Root(a).disables, 1);
    EXPECT_EQ(pool.FreeCount(), 1u);

    SceneObject* b = pool.Take(tpl, {7, -3, 0});
    EXPECT_EQ(b, a) << "the free instance is reused";
    EXPECT_TRUE(b->ActiveInHierarchy());
    EXPECT_EQ(b->GetTransform().Position(), Vector3(7, -3, 0));
    EXPECT_EQ(b->GetTransform().LocalScale(), Vector3(2, 3, 1)) << "the root's scale as instantiated";
    EXPECT_FLOAT_EQ(b->GetTransform().LocalAngle(), 30.0f);
    // One enable from each of the two takes, with the one disable from Give between them.
    EXPECT_EQ(Root(b).enables, 2);
    EXPECT_EQ(Root(b).takes, 2);
    EXPECT_FLOAT_EQ(Root(b).fuse, 1.0f) << "re-armed by the take";
    EXPECT_EQ(glow->takes, 2);
    EXPECT_EQ(pool.Count(), 1u);
    EXPECT_EQ(pool.FreeCount(), 0u);
}

TEST_F(TemplatePoolTest, TheLongestFreeInstanceIsTakenFirst) {
    TemplatePool pool;
    SceneObject* a = pool.Take(tpl, {});
    SceneObject* b = pool.Take(tpl, {});
    TemplatePool::Give(b);
    TemplatePool::Give(a);
    // The second Give neither runs OnDisable again nor moves b behind a, so b is still the first
    // to come out below.
    TemplatePool::Give(b);  // already free: nothing changes
    EXPECT_EQ(Root(b).disables, 1);
    EXPECT_EQ(pool.Take(tpl, {}), b);
    EXPECT_EQ(pool.Take(tpl, {}), a);
    EXPECT_NE(pool.Take(tpl, {}), a) << "none free: a new instance";
    EXPECT_EQ(pool.Count(), 3u);
}

TEST_F(TemplatePoolTest, AtCapacityTheOldestBusyInstanceIsTakenOver) {
    TemplatePool pool(2);
    SceneObject* a = pool.Take(tpl, {});
    SceneObject* b = pool.Take(tpl, {});
    // With both instances busy, the one taken longest ago is a. Being taken again makes it the
    // newest, which leaves b as the next to go.
    SceneObject* c = pool.Take(tpl, {5, 5, 0});
    EXPECT_EQ(c, a);
    EXPECT_EQ(Root(a).disables, 1) << "taken over: switched off, then on";
    EXPECT_EQ(Root(a).enables, 2);
    EXPECT_EQ(Root(a).takes, 2);
    EXPECT_EQ(pool.Take(tpl, {}), b) << "now b was taken longest ago";
    EXPECT_EQ(pool.Count(), 2u);
}

TEST_F(TemplatePoolTest, AFullPoolMakesRoomForAnotherTemplate) {
    TemplateRef other = Other();
    ASSERT_TRUE(other);
    TemplatePool pool(1);
    SceneObject* a = pool.Take(tpl, {});
    // The pool may drop a to make room, so it is watched through a Ref and not the bare pointer.
    Ref<SceneObject> first = a;
    SceneObject* o = pool.Take(other, {});
    ASSERT_NE(o, nullptr);
    EXPECT_NE(o, a);
    EXPECT_TRUE(first->IsDestroyRequested());
    // The replaced instance no longer counts, although no frame has run yet to finish its
    // destruction.
    EXPECT_EQ(pool.Count(), 1u);
    TemplatePool::Give(o);
    EXPECT_NE(pool.Take(tpl, {}), o) << "a free instance of another template is never handed out";
}

TEST_F(TemplatePoolTest, DestroyedAndForeignObjects) {
    TemplatePool pool;
    SceneObject* a = pool.Take(tpl, {});
    runtime.GetWorld().Destroy(a);
    // Destroy only makes the request; the object is gone after the end of this frame.
    runtime.Frame(0.016f);
    EXPECT_EQ(pool.Count(), 0u) << "a destroyed instance is forgotten";
    SceneObject* b = pool.Take(tpl, {});
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(pool.Count(), 1u);

    Ref<SceneObject> plain = SceneObject::Create("plain");
    TemplatePool::Give(plain.Get());
    EXPECT_TRUE(plain->IsDestroyRequested()) << "no pool made it: destroyed";
    // Without a template there is nothing to make, and the result is null.
    EXPECT_EQ(pool.Take(nullptr, {}), nullptr);
}

TEST_F(TemplatePoolTest, ANewSceneStartsWithAnEmptyPool) {
    // A static outlives the runtime and scene of the test, so the pool itself has to let go of
    // instances that a scene change destroys.
    static TemplatePool pool;  // as game code holds it
    content.Write("scenes/Empty.json", R"({"objects": []})");
    SceneObject* a = pool.Take(tpl, {});
    // One instance stays busy and one is free, so the load has to clear both kinds from the pool.
    TemplatePool::Give(pool.Take(tpl, {}));
    ASSERT_EQ(pool.Count(), 2u);
    (void)a;
    std::string error;
    ASSERT_TRUE(SceneManager::LoadSceneNow("Empty", error)) << error;
    EXPECT_EQ(pool.Count(), 0u);
    SceneObject* fresh = pool.Take(tpl, {});
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(Root(fresh).takes, 1) << "made in the new scene, not one of the old scene's";
    EXPECT_EQ(runtime.GetWorld().ObjectCount(), 2u) << "the instance and its child";
}

TEST_F(TemplatePoolTest, SteadyStateTakingAndGivingAllocatesNothing) {
    TemplatePool pool(8);
    std::vector<SceneObject*> taken;
    // Room for the ten entries of a measured round. The warm-up adds only eight, so without this
    // the vector itself would allocate inside the counted part.
    taken.reserve(10);
    for (int round = 0; round < 3; ++round) {  // warm up to the peak
        for (int i = 0; i < 8; ++i) taken.push_back(pool.Take(tpl, {}));
        for (SceneObject* o : taken) TemplatePool::Give(o);
        taken.clear();
        runtime.Frame(0.016f);
    }
    // Counting starts here, after the pool has reached its eight instances; the frames run in the
    // loop below are counted as well.
    AllocationCounter::Scope scope;
    for (int round = 0; round < 20; ++round) {
        // Takes nine and ten take over the two oldest busy instances, so taken holds eight
        // different objects, two of them twice. The second Give of those two finds them already
        // free and changes nothing.
        for (int i = 0; i < 10; ++i) taken.push_back(pool.Take(tpl, {float(i), 0, 0}));  // two over capacity
        for (SceneObject* o : taken) TemplatePool::Give(o);
        taken.clear();
        runtime.Frame(0.016f);
    }
    EXPECT_EQ(scope.Allocations(), 0u);
    EXPECT_EQ(pool.Count(), 8u);
}

}  // namespace
