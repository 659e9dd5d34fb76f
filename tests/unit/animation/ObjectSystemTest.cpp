// The object system: frame order, time factors, destruction and part lookup.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "game/animation/V_Animation.h"
#include "game/animation/objects/V_Main.h"
#include "game/animation/objects/V_Object.h"
#include "game/animation/objects/V_ObjectLogic_SkeletonUpdater.h"
#include "game/animation/objects/V_ObjectTransform.h"
#include "game/animation/objects/V_TimeScaleManager.h"
#include "tests/unit/animation/AnimTestSupport.h"

using namespace V_ObjectSystem;

namespace {
// Notes every time step it is given and then runs an optional callback, through which a test can
// act in the middle of a frame. It keeps a pointer to the caller's vector, which must outlive the
// updates.
class Recorder : public V_IObjectActiveLogic {
public:
    explicit Recorder(std::vector<float>& seen) : seen(&seen) {}
    void Update(float deltaTime) override {
        // Recorded before the callback runs, so the step counts even when the callback destroys
        // the object.
        seen->push_back(deltaTime);
        if (onUpdate) onUpdate();
    }
    std::vector<float>* seen;
    std::function<void()> onUpdate;
};

// A related part with two roles, position and destruction, used to see which part a lookup returns
// and which parts are destroyed with the object.
class Positioned : public V_IHasWorldPosition, public V_IDestroySelf {
public:
    explicit Positioned(Engine::Vector3 p) : p(p) {}
    Engine::Vector3 GetPosition() override { return p; }
    void DestroySelf() override { destroyed = true; }
    Engine::Vector3 p;
    bool destroyed = false;
};

class ObjectFixture : public ::testing::Test {
protected:
    Engine::World world;
};
}  // namespace

// The factor of the update type and that of the object cancel out: 0.1 * 0.5 * 2 = 0.1. If either
// were left out, the unit would see 0.2 or 0.05. The Main object shows that the Unit factor
// doesn't reach other types.
TEST_F(ObjectFixture, TypeAndObjectFactorsMultiply) {
    V_Main::Init();
    V_Main::SetUpdateTimeMod(V_Main::UpdateType::Unit, 0.5f);
    std::vector<float> unitSeen, mainSeen;
    auto unit = V_Object::CreateObject(V_Main::UpdateType::Unit);
    unit->SetDeltaTimeModifier(2.0f);
    unit->AddActiveLogic(std::make_shared<Recorder>(unitSeen));
    auto main = V_Object::CreateObject(V_Main::UpdateType::Main);
    main->AddActiveLogic(std::make_shared<Recorder>(mainSeen));
    V_Main::Update(0.1f);
    EXPECT_EQ(unitSeen, std::vector<float>{0.1f});
    EXPECT_EQ(mainSeen, std::vector<float>{0.1f});
    // The factor is static state, so it is put back for the tests that follow.
    V_Main::SetUpdateTimeMod(V_Main::UpdateType::Unit, 1.0f);
}

TEST_F(ObjectFixture, ALogicThatDestroysItsObjectStopsTheRest) {
    std::vector<float> first, second;
    auto object = V_Object::CreateObject(V_Main::UpdateType::Main);
    auto destroyer = std::make_shared<Recorder>(first);
    V_Object* raw = object.get();
    // A raw pointer, because the object holds this logic: capturing the shared pointer would make
    // a cycle that never frees either. The local variable keeps the object alive meanwhile.
    destroyer->onUpdate = [raw] { raw->DestroySelf(); };
    // The destroyer has to be added first: logics run in the order they were added, and the second
    // one is there to show that it is skipped.
    object->AddActiveLogic(destroyer);
    object->AddActiveLogic(std::make_shared<Recorder>(second));
    int destroyedEvents = 0;
    object->OnDestroySelf.Subscribe([&destroyedEvents](const void*, const Engine::EventArgs&) { ++destroyedEvents; });
    V_Main::Update(0.1f);
    // A second frame shows that the destroyed object is no longer updated at all.
    V_Main::Update(0.1f);
    EXPECT_EQ(first.size(), 1u);
    EXPECT_TRUE(second.empty());
    EXPECT_EQ(destroyedEvents, 1);
    // Destroying it again is allowed and doesn't raise the event a second time.
    object->DestroySelf();
    EXPECT_EQ(destroyedEvents, 1);
}

TEST_F(ObjectFixture, AnObjectCreatedDuringAFrameStartsNextFrame) {
    std::vector<float> creatorSeen, createdSeen;
    auto creator = V_Object::CreateObject(V_Main::UpdateType::Main);
    auto logic = std::make_shared<Recorder>(creatorSeen);
    std::shared_ptr<V_Object> created;
    logic->onUpdate = [&] {
        // Without this guard the creator would make a new object in every frame, replacing the one
        // under test.
        if (created) return;
        created = V_Object::CreateObject(V_Main::UpdateType::Main);
        created->AddActiveLogic(std::make_shared<Recorder>(createdSeen));
    };
    creator->AddActiveLogic(logic);
    V_Main::Update(0.1f);
    // Objects added while a frame is running wait for the next one, so the new logic has seen
    // nothing yet, and exactly one step after the second update.
    EXPECT_TRUE(createdSeen.empty());
    V_Main::Update(0.1f);
    EXPECT_EQ(createdSeen.size(), 1u);
}

TEST_F(ObjectFixture, PartsAreFoundByClassAndByRole) {
    auto object = V_Object::CreateObject("finder", V_Main::UpdateType::Main);
    std::vector<float> seen;
    auto logic = std::make_shared<Recorder>(seen);
    auto first = std::make_shared<Positioned>(Engine::Vector3{1, 0, 0});
    auto second = std::make_shared<Positioned>(Engine::Vector3{2, 0, 0});
    auto text = std::make_shared<std::string>("data");
    object->AddRelatedObject(first);
    object->AddRelatedObject(second);
    object->AddRelatedObject(text);
    object->AddActiveLogic(logic);
    EXPECT_EQ(object->GetLogic<Positioned>(), second);           // last added of exactly that class
    EXPECT_EQ(object->GetLogic<V_IHasWorldPosition>(), first);   // first implementing the role
    EXPECT_EQ(object->GetLogic<V_IObjectActiveLogic>(), logic);  // active logics before related parts
    EXPECT_EQ(object->GetLogic<std::string>(), text);
    EXPECT_FALSE(object->GetLogic<V_IObjectTransform>());
    EXPECT_EQ(object->GetPosition(), (Engine::Vector3{2, 0, 0}));
    // Removing the last added part doesn't bring the earlier one back: the lookup by class finds
    // nothing and the position falls to zero, although the first part is still attached.
    object->RemoveRelatedObject(second);
    EXPECT_EQ(object->GetPosition(), (Engine::Vector3{}));
    EXPECT_FALSE(object->GetLogic<Positioned>());
    EXPECT_EQ(V_Object::GetObject("finder"), object);
    EXPECT_FALSE(V_Object::GetObject("nobody"));
    // Destruction passes on to the parts still attached. The first one is destroyed with the
    // object, the removed second one isn't.
    object->DestroySelf();
    EXPECT_TRUE(first->destroyed);
    EXPECT_FALSE(second->destroyed);
}

TEST_F(ObjectFixture, CallbacksDeregisterByMethodAndTarget) {
    struct Counter {
        void Tick(float) { ++ticks; }
        int ticks = 0;
    } counter;
    V_Main::RegisterOnLateUpdate(DelUpdate::Of<&Counter::Tick>(&counter), V_Main::UpdateType::Main);
    V_Main::Update(0.1f);
    // This is a newly built delegate, not the registered one, so removal works by comparing method
    // and target. It must happen before the local counter goes out of scope, as the registration
    // holds its address.
    V_Main::DeregisterOnLateUpdate(DelUpdate::Of<&Counter::Tick>(&counter), V_Main::UpdateType::Main);
    V_Main::Update(0.1f);
    EXPECT_EQ(counter.ticks, 1);
}

// The updater divides the step by the time scale: 0.125 / 0.5 = 0.25 s. With frames of 0.1 s,
// frame 1 is entered at once, frame 2 after 0.1 s and frame 3 after 0.2 s. The undivided 0.125 s
// would end on frame 2.
TEST_F(ObjectFixture, UnscaledSkeletonLogicRunsAgainstTheTimeScale) {
    AnimTest::TempContent content;
    std::vector<AnimTest::FramePtr> frames;
    for (int i = 0; i < 10; ++i) frames.push_back(AnimTest::Key(1, {static_cast<float>(i), 0, 0}));
    // Written before the skeleton is made, since a new skeleton starts out on DefaultAnimation.
    content.Write(*AnimTest::Anim("DefaultAnimation", {AnimTest::Track("Body", frames)}));
    auto skeleton = std::make_shared<V_AnimationSystem::V_UnitSkeleton>(1.0f, nullptr, nullptr);
    V_ObjectLogic_SkeletonUpdater logic(skeleton);
    logic.SetUseUnscaledDeltaTime(true);
    V_TimeScaleManager::SetTimeScale(0.5f);
    logic.Update(0.125f);
    EXPECT_EQ(skeleton->GetAnims()[0]->GetCurrentFrameNumberIndex(), 3);
}
