// The player controller samples: the platformer's gravity, ground check and jump, and the top-down
// hero's dash roll, punch and sword "HIT" strikes on the training dummies, and the grappling hook's
// latch and pull.

#include <nlohmann/json.hpp>

#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "game/samples/controllers/PlatformerController.h"
#include "game/samples/controllers/PlayerActions.h"
#include "game/samples/controllers/SampleHero.h"
#include "game/samples/controllers/TrainingDummy.h"
#include "tests/scene/samples/SamplesFixture.h"

namespace {

using Engine::Input;
using Engine::KeyCode;
using Engine::Vector3;

class Platformer : public SamplesTest::SamplesFixture {
protected:
    void SetUp() override {
        SamplesFixture::SetUp();
        ASSERT_TRUE(session.Load("PlatformerController"));
        runner = Engine::SceneObject::Find("/Runner")->GetComponent<Samples::PlatformerController>();
        ASSERT_NE(runner, nullptr);
        session.Frames(20);  // settles on the floor
    }
    Vector3 At() const { return runner->GetTransform().Position(); }

    Samples::PlatformerController* runner = nullptr;
};

TEST_F(Platformer, StandsOnTheFloorRunsAndJumpsOnlyFromTheGround) {
    ASSERT_TRUE(runner->IsGrounded());
    Vector3 start = At();
    session.Frames(30);
    EXPECT_NEAR(At().y, start.y, 0.05f);  // gravity does not push it through the floor, and it does not hover

    // To the open column right of the middle platform, where nothing is overhead.
    Input::SetKey(KeyCode::D, true);
    session.Frames(118);
    Input::SetKey(KeyCode::D, false);
    session.Frames(1);
    EXPECT_NEAR(At().x - start.x, runner->moveSpeed * 118 / 60, 3.0f);
    EXPECT_NEAR(At().y, start.y, 0.05f);

    session.Tap(KeyCode::Space);
    EXPECT_FALSE(runner->IsGrounded());
    EXPECT_EQ(runner->Jumps(), 1);
    session.Frames(12);
    session.Tap(KeyCode::Space);  // in the air: no second jump
    EXPECT_EQ(runner->Jumps(), 1);
    session.Frames(90);
    EXPECT_TRUE(runner->IsGrounded());
    EXPECT_NEAR(At().y, start.y, 0.05f);
    // v² / 2g above the start, less what a frame's step loses.
    float apex = runner->jumpSpeed * runner->jumpSpeed / (2 * runner->gravity);
    nlohmann::json report;
    runner->WriteReport(report);
    EXPECT_NEAR(report["highestY"].get<float>() - start.y, apex, 2.0f);
    EXPECT_EQ(report["landings"], 2);  // the first settling and the jump's
}

class TopDown : public SamplesTest::SamplesFixture {
protected:
    void SetUp() override {
        SamplesFixture::SetUp();
        ASSERT_TRUE(session.Load("PlayerControllers"));
        session.Frames(2);
        Engine::SceneObject* object = Engine::SceneObject::Find("/Hero");
        hero = object->GetComponent<Samples::SampleHero>();
        punch = object->GetComponent<Samples::PlayerPunch>();
        sword = object->GetComponent<Samples::PlayerSword>();
        dash = object->GetComponent<Samples::PlayerDashRoll>();
        hook = object->GetComponent<Samples::PlayerGrapplingHook>();
        dummy = Engine::SceneObject::Find("/Dummy 1")->GetComponent<Samples::TrainingDummy>();
        ASSERT_TRUE(hero && punch && sword && dash && hook && dummy);
    }
    Vector3 At() const { return hero->GetTransform().Position(); }
    void Walk(KeyCode key, int frames) {
        Input::SetKey(key, true);
        session.Frames(frames);
        Input::SetKey(key, false);
        session.Frames(2);
    }
    // Acts with Space and waits for the action to end.
    void Act() {
        session.Tap(KeyCode::Space);
        for (int k = 0; k < 240 && hero->Active()->Busy(); ++k) session.Frames(1);
        ASSERT_FALSE(hero->Active()->Busy());
    }

    Samples::SampleHero* hero = nullptr;
    Samples::PlayerPunch* punch = nullptr;
    Samples::PlayerSword* sword = nullptr;
    Samples::PlayerDashRoll* dash = nullptr;
    Samples::PlayerGrapplingHook* hook = nullptr;
    Samples::TrainingDummy* dummy = nullptr;
};

TEST_F(TopDown, PunchAndSwordStrikeTheDummyAtTheirHitOnlyWhenItIsInReach) {
    session.Tap(KeyCode::Alpha2);
    ASSERT_EQ(hero->Mode(), 1);
    EXPECT_TRUE(punch->Enabled());
    EXPECT_FALSE(sword->Enabled());
    Walk(KeyCode::A, 20);  // away from the dummy, facing left
    Act();
    EXPECT_EQ(punch->Punches(), 1);
    EXPECT_EQ(punch->Hits(), 0);
    EXPECT_EQ(dummy->Hits(), 0);

    Walk(KeyCode::D, 40);  // up against it, facing right
    Vector3 before = At();
    session.Tap(KeyCode::Space);
    EXPECT_TRUE(punch->Busy());
    EXPECT_EQ(dummy->Hits(), 0);  // not before the "HIT" moment
    for (int k = 0; k < 240 && punch->Busy(); ++k) session.Frames(1);
    EXPECT_EQ(punch->Hits(), 1);
    EXPECT_EQ(dummy->Health().GetHealth(), 6 - Samples::PlayerPunch::PUNCH_DAMAGE);
    EXPECT_LT(Vector3::Distance(At(), before), 0.5f);  // the hero stands while it punches

    session.Tap(KeyCode::Alpha3);
    ASSERT_TRUE(sword->Enabled());
    Act();
    Act();
    EXPECT_EQ(sword->Swings(), 2);
    EXPECT_EQ(sword->Hits(), 2);
    // 1 + 2 + 2 of 6: one more swing fells it, and it stands again healed.
    EXPECT_EQ(dummy->Health().GetHealth(), 1);
    Act();
    EXPECT_EQ(dummy->Knockdowns(), 1);
    EXPECT_TRUE(dummy->Health().IsDead());
    Act();  // a fallen dummy takes no hits
    EXPECT_EQ(sword->Hits(), 3);
    session.Frames(static_cast<int>(Samples::TrainingDummy::RESPAWN_SECONDS * 60) + 2);
    EXPECT_EQ(dummy->Health().GetHealth(), 6);
}

TEST_F(TopDown, TheHookPullsTheHeroToTheWallAndTheDashRollCoversMoreGroundThanWalking) {
    session.Tap(KeyCode::Alpha4);
    ASSERT_TRUE(hook->Enabled());
    Walk(KeyCode::W, 1);  // facing up, to the top wall
    Vector3 from = At();
    session.Tap(KeyCode::Space);
    EXPECT_EQ(hook->GetState(), Samples::PlayerGrapplingHook::State::Flying);
    EXPECT_TRUE(hook->HookHead()->ActiveSelf());
    for (int k = 0; k < 240 && hook->Busy(); ++k) session.Frames(1);
    EXPECT_EQ(hook->Latches(), 1);
    EXPECT_EQ(hook->Pulls(), 1);
    // The room's top wall starts at y 48 (its lower face): the hero ends a hook's stop short of it.
    EXPECT_NEAR(At().x, from.x, 1.0f);
    EXPECT_NEAR(At().y, 48.0f - Samples::PlayerGrapplingHook::STOP_DISTANCE, 1.0f);
    EXPECT_FALSE(hook->HookHead()->ActiveSelf());

    session.Tap(KeyCode::Alpha1);
    ASSERT_TRUE(dash->Enabled());
    Walk(KeyCode::S, 4);
    Walk(KeyCode::D, 1);  // facing right, along an open row
    Vector3 start = At();
    Act();
    EXPECT_EQ(dash->Rolls(), 1);
    EXPECT_NEAR(At().x - start.x, Samples::PlayerDashRoll::DASH_SPEED * Samples::PlayerDashRoll::DASH_SECONDS, 3.0f);
    EXPECT_NEAR(At().y, start.y, 0.5f);
}

}  // namespace
