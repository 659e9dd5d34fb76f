// "GameScene" played through from "continueBtn" to the goal star by the game's autoplay bot, which
// uses only the player's input: every battle starts and ends, every key is collected and opens its
// door, the boss dies and reveals the blue key, the star is touched and control ends, in that order
// and within a budget of game time far below what a new player needs. The level progress logs the
// game time of each milestone and the damage taken on the way to it.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "app/autoplay/AutoplayBot.h"
#include "app/autoplay/LevelProgress.h"
#include "app/drivers/HeadlessDriver.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/SceneObject.h"
#include "game/encounters/DoorAnims.h"
#include "game/player/Player.h"
#include "tests/support/GameSession.h"

namespace {

using Engine::SceneObject;
using Engine::Vector3;

// A new player needs 5 to 10 minutes; the bot must be well inside the lower end.
constexpr float BUDGET_SECONDS = 300.0f;
constexpr float DT = 1.0f / 60.0f;

class Playthrough : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Random::Shared().SetSeed(7);
        ASSERT_TRUE(session.Load("GameScene"));
        session.Frames(2);
    }

    // The object of the level at `path` (under "/Level", hidden ones too); fails the test when it is missing.
    SceneObject& Object(const std::string& path) {
        SceneObject* level = SceneObject::Find("/Level");
        Engine::Transform* found = level != nullptr ? level->GetTransform().Find(path) : nullptr;
        SceneObject* object = found != nullptr ? &found->Owner() : nullptr;
        EXPECT_NE(object, nullptr) << path;
        if (object == nullptr) throw std::runtime_error("missing " + path);
        return *object;
    }

    TestSupport::GameSession session;
};

// A key door opens when the player's body enters its trigger, and the blocker keeps the body out:
// the trigger must reach beyond the blocker on both sides (the template's 10 x 7), or the player
// only grazes it and the door stays shut. A rectangle drawn in the map sizes the box of what it
// places, so the map draws key doors at their trigger's size.
TEST_F(Playthrough, KeyDoorTriggersReachBeyondTheirBlockers) {
    for (const char* name : {"Doors/Red door", "Doors/Green door", "Doors/Blue door"}) {
        SceneObject& door = Object(name);
        auto* trigger = door.GetComponent<Engine::BoxCollider2D>();
        Engine::Transform* blockerAt = door.GetTransform().Find(DoorAnims::BLOCKER_NAME);
        ASSERT_NE(trigger, nullptr) << name;
        ASSERT_NE(blockerAt, nullptr) << name;
        auto* blocker = blockerAt->Owner().GetComponent<Engine::BoxCollider2D>();
        ASSERT_NE(blocker, nullptr) << name;
        EXPECT_TRUE(trigger->IsTrigger()) << name;
        EXPECT_FLOAT_EQ(trigger->Size().x, blocker->Size().x) << name;
        EXPECT_GE(trigger->Size().y, blocker->Size().y + 4.0f) << name << ": the trigger is no deeper than the blocker";
    }
}

TEST_F(Playthrough, TheLevelCanBePlayedFromTheStartToTheGoal) {
    Autoplay::Bot bot(session.GetRuntime());
    Autoplay::LevelProgress progress;
    Player* player = Player::Instance();
    ASSERT_NE(player, nullptr);

    long frame = 0;
    const long budgetFrames = static_cast<long>(BUDGET_SECONDS / DT);
    auto beforeFrame = [&bot](long f) { bot.Frame(f, {}); };
    while (frame < budgetFrames && !bot.Finished() && !bot.Failed()) {
        Engine::StepHeadlessFrame(session.GetRuntime(), frame++, DT, nullptr, nullptr, beforeFrame);
        progress.Observe();
    }
    EXPECT_FALSE(bot.Failed());
    EXPECT_TRUE(bot.Finished()) << "stuck at " << bot.Where();

    // Every milestone, in the order a player meets them.
    ASSERT_FALSE(progress.Milestones().empty());
    float previous = 0.0f;
    for (const Autoplay::Milestone& m : progress.Milestones()) {
        EXPECT_GE(m.seenAt, 0.0f) << m.name << " never reached";
        if (m.seenAt < 0.0f) continue;
        EXPECT_GE(m.seenAt, previous) << m.name << " came before the milestone listed ahead of it";
        previous = m.seenAt;
    }
    nlohmann::json report = progress.Report();
    EXPECT_EQ(report["keys"], nlohmann::json({"Red", "Green", "Blue"}));
    EXPECT_EQ(report["battles"]["ended"], 2);
    EXPECT_EQ(report["battles"]["total"], 2);
    EXPECT_EQ(report["bossDead"], true);
    EXPECT_EQ(report["goalReached"], true);
    if (!bot.Finished()) return;

    // Control has ended: the joystick moves the player no more.
    Vector3 before = player->GetPosition();
    for (int i = 0; i < 60; ++i) {
        Engine::Input::BeginFrame();
        Engine::Input::SetScriptedJoystick(Engine::Vector2{1.0f, 0.0f});
        session.GetRuntime().Frame(DT);
    }
    Vector3 after = player->GetPosition();
    EXPECT_LT(std::hypot(after.x - before.x, after.y - before.y), 0.5f);
    std::printf("[playthrough] finished at %.1f s of game time, %ld frames, %d dodge rolls\n", Engine::Time::GameTime(),
                frame, bot.Dodges());
}

}  // namespace
