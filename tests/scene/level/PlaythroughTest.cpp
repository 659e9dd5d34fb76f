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
#include <vector>

#include "app/autoplay/AutoplayBot.h"
#include "app/autoplay/LevelGoals.h"
#include "app/autoplay/LevelProgress.h"
#include "app/drivers/HeadlessDriver.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/Settings.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/encounters/DoorAnims.h"
#include "game/encounters/PlayerFall.h"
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

// The bot's route is found by the level's object names: a level that lacks one is refused with its
// path, and the bot does not play it (no input at all) instead of walking somewhere else.
TEST_F(Playthrough, ALevelThatLacksAnObjectOfTheRouteIsRefusedByName) {
    std::vector<Autoplay::Goal> goals;
    std::vector<Autoplay::Milestone> milestones;
    std::string error;
    ASSERT_TRUE(Autoplay::BuildLevelGoals(goals, milestones, error)) << error;
    EXPECT_EQ(goals.size(), 18u);
    EXPECT_EQ(milestones.size(), 21u);

    session.GetRuntime().GetWorld().Destroy(&Object("Pickups/Rifle"));
    session.Frames(1);
    EXPECT_FALSE(Autoplay::BuildLevelGoals(goals, milestones, error));
    EXPECT_EQ(error, "the level has no object '/Level/Pickups/Rifle'");
    EXPECT_TRUE(goals.empty());
    EXPECT_TRUE(milestones.empty());

    Autoplay::Bot bot(session.GetRuntime());
    int events = 0;
    for (long frame = 0; frame < 5; ++frame)
        Engine::StepHeadlessFrame(session.GetRuntime(), frame, DT, nullptr, nullptr,
                                  [&](long f) { bot.Frame(f, [&](long, const std::string&) { ++events; }); });
    EXPECT_TRUE(bot.Failed());
    EXPECT_EQ(events, 0);
}

// Under the challenge setting a fall ends control and shows the defeat overlay: the bot presses its
// restart with the pointer and takes up the new level.
TEST_F(Playthrough, AfterAFallTheBotRestartsTheLevel) {
    // The stored setting, taken away again however the test ends.
    struct Challenge {
        Challenge() { Engine::Settings::SetInt(PlayerFall::SETTING, 1); }
        ~Challenge() { Engine::Settings::DeleteKey(PlayerFall::SETTING); }
    } challenge;
    Autoplay::Bot bot(session.GetRuntime());
    Autoplay::LevelProgress progress;
    long frame = 0;
    auto run = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            Engine::StepHeadlessFrame(session.GetRuntime(), frame++, DT, nullptr, nullptr, [&](long f) { bot.Frame(f, {}); });
            progress.Observe();
        }
    };
    run(120);
    Engine::Ref<Player> fallen = Player::Instance();
    ASSERT_TRUE(fallen);
    ASSERT_GT(Engine::Time::TimeScale(), 0.0f) << "the bot pressed continueBtn";
    fallen->GetHealthSystem().Damage(1000);
    ASSERT_TRUE(fallen->Owner().GetComponent<PlayerFall>()->HasFallen());
    run(120);
    EXPECT_FALSE(bot.Failed());
    EXPECT_FALSE(fallen) << "the level was not restarted";
    ASSERT_NE(Player::Instance(), nullptr);
    EXPECT_EQ(Engine::SceneManager::ActiveSceneName(), "GameScene");
    EXPECT_EQ(progress.Report()["deaths"], 1);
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
