// "GameScene" played through from "continueBtn" to the goal star by a bot that uses only the
// player's input: every battle starts and ends, every key is collected and opens its door, the boss
// dies and reveals the blue key, the star is touched and control ends, in that order and within a
// budget of game time far below what a new player needs. Prints the game time of each milestone and
// the damage taken on the way to it.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/input/Input.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/encounters/BattleSystem.h"
#include "game/encounters/BossBattle.h"
#include "game/encounters/DoorAnims.h"
#include "game/encounters/Key.h"
#include "game/encounters/ShieldField.h"
#include "game/enemies/Enemy.h"
#include "game/player/Player.h"
#include "tests/scene/level/PlaythroughBot.h"
#include "tests/support/GameSession.h"

namespace {

using Engine::SceneObject;
using Engine::Vector3;

// A new player needs 5 to 10 minutes; the bot must be well inside the lower end.
constexpr float BUDGET_SECONDS = 300.0f;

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
    // Where the object stands now (pickups are gone once taken, so goals keep this copy).
    Vector3 At(const std::string& path) { return Object(path).GetTransform().Position(); }
    template <typename T>
    Engine::Ref<T> Part(const std::string& path) {
        T* part = Object(path).GetComponent<T>();
        EXPECT_NE(part, nullptr) << path;
        return part;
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
    PlaythroughBot bot(session);
    auto door = [&](const std::string& name) {
        Engine::Ref<DoorAnims> anims = Part<DoorAnims>("Doors/" + name);
        return [anims] { return anims && anims->IsOpen(); };
    };
    auto gone = [&](const std::string& path) {
        Engine::Ref<SceneObject> object = &Object(path);
        return [object] { return !object; };
    };
    auto to = [](Vector3 where) { return [where] { return where; }; };
    Engine::Ref<BattleSystem> arena1 = Part<BattleSystem>("Arena 1/Battle/Arena 1");
    Engine::Ref<BattleSystem> arena2 = Part<BattleSystem>("Arena 2/Battle/Arena 2");
    Engine::Ref<BossBattle> boss = Part<BossBattle>("Boss/Battle/Boss battle");
    Engine::Ref<ShieldField> shieldWest = Part<ShieldField>("Boss/Battle/Shield west");
    Engine::Ref<ShieldField> shieldEast = Part<ShieldField>("Boss/Battle/Shield east");
    auto started = [](Engine::Ref<BattleSystem> b) { return [b] { return b && b->GetState() != BattleSystem::State::WaitingToSpawn; }; };
    // A battle ends for good when its last wave is out and no revealed enemy is left alive (the state
    // stays Active: the door reopens between waves while later ones are pending).
    auto ended = [](Engine::Ref<BattleSystem> b) {
        return [b] { return b && b->WavesRevealed() == static_cast<int>(b->waveArray.size()) && b->AliveCount() == 0; };
    };
    Player* player = Player::Instance();
    ASSERT_NE(player, nullptr);

    bot.AddGoal({"Arena 1 trigger", to(At("Arena 1/Battle/Arena 1 trigger")), started(arena1)});
    bot.AddGoal({"Arena 1", to(At("Arena 1/Battle/Arena 1")), ended(arena1), true});
    bot.AddGoal({"Shotgun", to(At("Pickups/Shotgun")), [player] { return player->CanUseShotgun(); }});
    bot.AddGoal({"Red key", to(At("Pickups/Red key")), gone("Pickups/Red key")});
    bot.AddGoal({"Red door", to(At("Doors/Red door")), door("Red door")});
    bot.AddGoal({"Arena 2 trigger", to(At("Arena 2/Battle/Arena 2 trigger")), started(arena2)});
    bot.AddGoal({"Arena 2", to(At("Arena 2/Battle/Arena 2")), ended(arena2), true});
    bot.AddGoal({"Rifle", to(At("Pickups/Rifle")), [player] { return player->CanUseRifle(); }});
    bot.AddGoal({"Health", to(At("Pickups/Health")), gone("Pickups/Health")});
    bot.AddGoal({"Green room trigger", to(At("Doors/Green room trigger")), door("Green room door")});
    bot.AddGoal({"Alcove trigger", to(At("Doors/Alcove trigger")), door("Alcove door")});
    bot.AddGoal({"Green key", to(At("Pickups/Green key")), gone("Pickups/Green key")});
    bot.AddGoal({"Green door", to(At("Doors/Green door")), door("Green door")});
    bot.AddGoal({"Boss trigger", to(At("Boss/Battle/Boss trigger")), [boss] { return boss && boss->IsStarted(); }});
    bot.AddGoal({"Boss", to(At("Boss/Battle/Boss battle")), [boss] { return boss && boss->IsBossDead(); }, true});
    bot.AddGoal({"Blue key", to(At("Pickups/Blue key")), gone("Pickups/Blue key")});
    bot.AddGoal({"Blue door", to(At("Doors/Blue door")), door("Blue door")});
    bot.AddGoal({"Goal star", to(At("Pickups/Goal star")), [player] { return player->ReachedGoal(); }});

    // In the order a player meets them.
    bot.AddMilestone("start door open", door("Start door"));
    bot.AddMilestone("entrance door open", door("Entrance door"));
    bot.AddMilestone("corridor gunmen dead", [gunman1 = Part<Enemy>("Enemies/Gunman 1"), gunman2 = Part<Enemy>("Enemies/Gunman 2")] {
        return (!gunman1 || gunman1->IsDead()) && (!gunman2 || gunman2->IsDead());
    });
    bot.AddMilestone("arena 1 started", started(arena1));
    bot.AddMilestone("arena 1 ended", ended(arena1));
    bot.AddMilestone("shotgun collected", [player] { return player->CanUseShotgun(); });
    bot.AddMilestone("red key collected", gone("Pickups/Red key"));
    bot.AddMilestone("red door open", door("Red door"));
    bot.AddMilestone("arena 2 started", started(arena2));
    bot.AddMilestone("arena 2 ended", ended(arena2));
    bot.AddMilestone("rifle collected", [player] { return player->CanUseRifle(); });
    bot.AddMilestone("green room door open", door("Green room door"));
    bot.AddMilestone("alcove door open", door("Alcove door"));
    bot.AddMilestone("green key collected", gone("Pickups/Green key"));
    bot.AddMilestone("green door open", door("Green door"));
    bot.AddMilestone("boss battle started", [boss] { return boss && boss->IsStarted(); });
    bot.AddMilestone("shields down", [shieldWest, shieldEast] { return !shieldWest && !shieldEast; });
    bot.AddMilestone("boss dead", [boss] { return boss && boss->IsBossDead(); });
    bot.AddMilestone("blue key collected", gone("Pickups/Blue key"));
    bot.AddMilestone("blue door open", door("Blue door"));
    bot.AddMilestone("goal reached", [player] { return player->ReachedGoal(); });

    ASSERT_TRUE(session.Click("continueBtn"));
    bool finished = bot.Play(BUDGET_SECONDS);
    EXPECT_TRUE(finished) << "stuck at " << bot.Where() << "; arena 1: waves revealed " << arena1->WavesRevealed()
                          << ", alive " << arena1->AliveCount() << "; arena 2: waves revealed " << arena2->WavesRevealed()
                          << ", alive " << arena2->AliveCount();

    float previous = 0.0f;
    for (const PlaythroughBot::Milestone& m : bot.Milestones()) {
        EXPECT_GE(m.seenAt, 0.0f) << m.name << " never reached";
        if (m.seenAt < 0.0f) continue;
        EXPECT_GE(m.seenAt, previous) << m.name << " came before the milestone listed ahead of it";
        previous = m.seenAt;
    }
    if (!finished) return;

    // Control has ended: the joystick moves the player no more.
    Vector3 before = player->GetPosition();
    for (int i = 0; i < 60; ++i) {
        Engine::Input::BeginFrame();
        Engine::Input::SetScriptedJoystick(Engine::Vector2{1.0f, 0.0f});
        session.GetRuntime().Frame(PlaythroughBot::DT);
    }
    Vector3 after = player->GetPosition();
    EXPECT_LT(std::hypot(after.x - before.x, after.y - before.y), 0.5f);
    std::printf("[playthrough] finished at %.1f s of game time, %ld frames, %d dodges of the turret's aim\n",
                Engine::Time::GameTime(), bot.FramesRun(), bot.Dodges());
}

}  // namespace
