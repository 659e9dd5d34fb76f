// The level's game speed across pause and resume, and its checkpoints: stored when progress is made,
// taken up by "Continue", refused when they do not fit, cleared by a restart.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/KeyCode.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Settings.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/encounters/BattleSystem.h"
#include "game/encounters/DoorAnims.h"
#include "game/encounters/KeyHolder.h"
#include "game/flow/Checkpoint.h"
#include "game/flow/LevelCheckpoint.h"
#include "game/flow/Puuo.h"
#include "game/player/Player.h"
#include "game/services/SaveSystem.h"
#include "game/settings/GameSettings.h"
#include "tests/scene/services/ScopedDataFolder.h"
#include "tests/support/GameSession.h"

namespace {

using Engine::SceneObject;

// Runs whole scenes in a game session on a data folder of the test's own and collects the log. A
// test usually changes settings or the stored checkpoint, calls StartLevel, and then looks up
// scene objects by path to see what came of it.
class LevelProgress : public ::testing::Test {
protected:
    LevelProgress() {
        sink = Engine::Log::AddSink([this](const Engine::LogLine& line) { log.push_back(line.text); });
    }
    // The sink holds this, so it is removed here, before the members are destroyed: lines logged
    // while the session shuts down cannot reach a log that is going away.
    ~LevelProgress() override { Engine::Log::RemoveSink(sink); }

    // The level, past its controls overlay.
    void StartLevel() {
        // Loads the scene anew on each call, so references to objects of an earlier level must be
        // fetched again afterwards.
        ASSERT_TRUE(session.Load("GameScene"));
        session.Frames(2);
        ASSERT_TRUE(session.Click("continueBtn"));
        session.Frames(2);
        ASSERT_NE(Player::Instance(), nullptr);
    }
    static SceneObject* Find(const std::string& path) {
        // An object whose destruction has been requested counts as gone already, even if the world
        // still lists it.
        for (const auto& object : Engine::World::Current()->Objects())
            if (object->Path() == path && !object->IsDestroyRequested()) return object.get();
        return nullptr;
    }
    template <typename T>
    static T& At(const std::string& path) {
        SceneObject* object = Find(path);
        EXPECT_NE(object, nullptr) << path;
        return *object->GetComponent<T>();
    }
    static LevelCheckpoint& Checkpoints() { return At<LevelCheckpoint>("/GameHandler"); }
    bool Logged(const std::string& part) const {
        for (const std::string& line : log)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    // Declared before session, so the folder exists before the session is built and outlives it.
    TestSupport::ScopedDataFolder data;
    TestSupport::GameSession session;
    std::vector<std::string> log;
    int sink = 0;
};

constexpr const char* ARENA_DOOR = "/Level/Doors/Arena 1 door";
constexpr const char* ARENA = "/Level/Arena 1/Battle/Arena 1";
constexpr const char* RED_KEY = "/Level/Pickups/Red key";
constexpr const char* SHOTGUN = "/Level/Pickups/Shotgun";

// Follows the time scale through 0.5, 0 and 0.75: the pause must win over a changed setting, and
// resuming must read the setting again and not the value from before the pause.
TEST_F(LevelProgress, GameSpeedIsTheRunningTimeScaleThroughPauseAndResume) {
    Engine::Settings::SetFloat(PlayerSettings::GAME_SPEED, 0.5f);
    StartLevel();
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 0.5f) << "the overlay's continue";
    session.Tap(Engine::KeyCode::Escape);
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 0.0f);
    Engine::Settings::SetFloat(PlayerSettings::GAME_SPEED, 0.75f);
    session.Frames(2);
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 0.0f) << "a change while paused keeps the pause";
    ASSERT_TRUE(session.Click("continueBtn"));
    session.Frames(1);
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 0.75f) << "resume restores the chosen speed, not 1";
    At<Puuo>("/Puuo").showPause();
    At<Puuo>("/Puuo").Resume();
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 0.75f) << "the on-screen pause and resume";
    Engine::Settings::SetFloat(PlayerSettings::GAME_SPEED, 0.6f);
    session.Frames(1);
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 0.6f) << "a change while running applies at once";
}

TEST_F(LevelProgress, ACheckpointIsStoredAtProgressAndContinueTakesItUp) {
    StartLevel();
    Player& player = *Player::Instance();
    // Progress by hand: the shotgun and the red key taken, some health lost, the player elsewhere.
    player.Owner().GetComponent<KeyHolder>()->AddKey(Key::KeyType::Red);
    // The key is given directly, not collected, so its pickup is removed by hand; the shotgun's
    // likewise.
    Engine::World::Current()->Destroy(Find(RED_KEY));
    player.SetCanUseShotgun();
    Engine::World::Current()->Destroy(Find(SHOTGUN));
    player.GetHealthSystem().Damage(30);
    player.GetTransform().SetPosition({300, 635, 0});
    // A frame passes before the count is read, so a save set off by the changes above falls into
    // before and the door alone accounts for the rise of one.
    session.Frames(1);
    const int before = Checkpoints().SavedCount();
    At<DoorAnims>(ARENA_DOOR).OpenDoor();
    session.Frames(1);
    EXPECT_EQ(Checkpoints().SavedCount(), before + 1) << "an opened door is a checkpoint";
    ASSERT_TRUE(Checkpoint::Exists());

    // The next level start through "Continue".
    Checkpoint::RequestResume();
    // The request must come before this load; the plain start at the end of the test makes none
    // and comes up fresh.
    StartLevel();
    Player& resumed = *Player::Instance();
    EXPECT_TRUE(Checkpoints().Resumed());
    EXPECT_NEAR(resumed.GetPosition().x, 300, 2.0f);
    EXPECT_EQ(resumed.GetHealthSystem().GetHealth(), 70);
    EXPECT_TRUE(resumed.CanUseShotgun());
    EXPECT_FALSE(resumed.CanUseRifle());
    EXPECT_EQ(resumed.GetWeapon()->GetWeaponType(), Weapon::WeaponType::Shotgun);
    EXPECT_TRUE(resumed.Owner().GetComponent<KeyHolder>()->ContainsKey(Key::KeyType::Red));
    EXPECT_EQ(Find(RED_KEY), nullptr) << "a taken key does not come back";
    EXPECT_EQ(Find(SHOTGUN), nullptr);
    // The rifle and the red door were left alone, so they show that only recorded progress is
    // restored.
    EXPECT_NE(Find("/Level/Pickups/Rifle"), nullptr);
    EXPECT_TRUE(At<DoorAnims>(ARENA_DOOR).IsOpen());
    EXPECT_FALSE(At<DoorAnims>("/Level/Doors/Red door").IsOpen());

    // A plain start (not through "Continue") is fresh.
    StartLevel();
    EXPECT_FALSE(Checkpoints().Resumed());
    EXPECT_FALSE(Player::Instance()->CanUseShotgun());
    EXPECT_NE(Find(RED_KEY), nullptr);
}

TEST_F(LevelProgress, AWonBattleStaysWonAfterContinue) {
    StartLevel();
    // A captured record with the arena added to it takes the place of fighting the battle.
    Checkpoint::Record record = Checkpoints().Capture();
    record.battlesOver.push_back(ARENA);
    ASSERT_TRUE(Checkpoint::Store(record));
    Checkpoint::RequestResume();
    StartLevel();
    BattleSystem& battle = At<BattleSystem>(ARENA);
    EXPECT_TRUE(battle.IsOver());
    EXPECT_EQ(battle.AliveCount(), 0);
    // The arena's hidden enemies are gone and walking in starts nothing.
    session.Frames(2);
    const Engine::Vector3 trigger = Find(ARENA)->GetTransform().Find("StartTrigger")->Position();
    // Moves the physics body, so that the trigger meets the player as it would on walking in.
    Player::Instance()->Owner().GetComponent<Engine::Rigidbody2D>()->SetPosition(trigger.XY());
    session.Frames(30);
    // Without this check the battle could stay quiet merely because the player never arrived.
    EXPECT_NEAR(Player::Instance()->GetPosition().x, trigger.x, 5.0f) << "the player stands in the arena";
    EXPECT_EQ(battle.WavesRevealed(), static_cast<int>(battle.waveArray.size()));
    EXPECT_EQ(battle.AliveCount(), 0);
    EXPECT_EQ(battle.GetState(), BattleSystem::State::BattleOver);
}

TEST_F(LevelProgress, ACheckpointThatDoesNotFitIsRefusedWithALineAndTheLevelStartsFresh) {
    StartLevel();
    const Checkpoint::Record good = Checkpoints().Capture();
    // Copies the valid record, makes one change and writes it out, so each row built this way has
    // a single reason to be refused.
    auto with = [&](auto change) {
        Checkpoint::Record r = good;
        change(r);
        return Checkpoint::Write(r);
    };
    struct Case {
        const char* what;
        std::string text;
        const char* reason;
    };
    const Case cases[] = {
        {"not JSON", "{\"format\": 1, \"map\": ", "not a JSON object"},
        {"another format", "{\"format\": 7}", "not checkpoint format 1"},
        {"another map version", with([](Checkpoint::Record& r) { r.mapVersion = "0123456789abcdef"; }),
         "another version of the map"},
        {"another map", with([](Checkpoint::Record& r) { r.map = "levels/Other.tmj"; }),
         "of the map 'levels/Other.tmj'"},
        {"a door this level lacks", with([](Checkpoint::Record& r) { r.doors["/Level/Doors/Nowhere"] = true; }),
         "the level has no '/Level/Doors/Nowhere'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared before the load, so a refusal logged for an earlier row cannot satisfy this one.
        log.clear();
        ASSERT_TRUE(Quillfen::Utils::SaveSystem::Save(Checkpoint::FILE_NAME, c.text, true));
        Checkpoint::RequestResume();
        StartLevel();
        EXPECT_TRUE(Logged(std::string("Checkpoint refused: "))) << "one logged line";
        EXPECT_TRUE(Logged(c.reason));
        EXPECT_FALSE(Checkpoints().Resumed());
        // good was captured right after a fresh start, so its position is the level's starting
        // point.
        EXPECT_NEAR(Player::Instance()->GetPosition().x, good.playerX, 2.0f) << "at the start";
        EXPECT_NE(Find(RED_KEY), nullptr);
    }
}

TEST_F(LevelProgress, RestartingTheLevelClearsTheCheckpoint) {
    StartLevel();
    ASSERT_TRUE(Checkpoint::Store(Checkpoints().Capture()));
    // Makes sure there is something to clear; otherwise the last check would pass on an empty
    // folder.
    ASSERT_TRUE(Checkpoint::Exists());
    At<Puuo>("/Puuo").showResart();
    session.Frames(3);
    EXPECT_FALSE(Checkpoint::Exists());
}

TEST_F(LevelProgress, TheMainMenuOffersContinueOnlyWithACheckpoint) {
    // The pass without a checkpoint must come first: the second one stores a checkpoint in the
    // folder both share.
    for (bool stored : {false, true}) {
        SCOPED_TRACE(stored ? "with a checkpoint" : "without");
        if (stored) {
            StartLevel();
            ASSERT_TRUE(Checkpoint::Store(Checkpoints().Capture()));
        }
        ASSERT_TRUE(session.Load("MainMenu"));
        session.Frames(1);
        // Find returns inactive objects too, so a hidden button is found and ActiveSelf tells the
        // two cases apart.
        SceneObject* button = Find("/Canvas/continueBtn");
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->ActiveSelf(), stored);
    }
}

// The reader alone: every field is checked for kind and bounds before anything is used.
TEST(CheckpointRecord, ReadsWhatItWritesAndRefusesFieldsOfTheWrongKindOrOutOfBounds) {
    // The values include a negative coordinate and a door in each state, so a sign or flag lost in
    // writing shows in the comparison.
    Checkpoint::Record r;
    r.map = "levels/Level1.tmj";
    r.mapVersion = Checkpoint::MapVersion("map bytes");
    r.playerX = 12.5f;
    r.playerY = -3.0f;
    r.health = 40;
    r.weapon = "Rifle";
    r.rifle = true;
    r.keys = {"Blue", "Red"};
    r.doors = {{"/Level/Doors/A", true}, {"/Level/Doors/B", false}};
    r.gone = {"/Level/Pickups/Red key"};
    std::string error;
    const std::optional<Checkpoint::Record> back = Checkpoint::Read(Checkpoint::Write(r), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->mapVersion, r.mapVersion);
    EXPECT_EQ(back->keys, r.keys);
    EXPECT_EQ(back->doors, r.doors);
    EXPECT_EQ(back->gone, r.gone);
    EXPECT_EQ(back->weapon, "Rifle");
    EXPECT_FLOAT_EQ(back->playerY, -3.0f);
    // One differing byte must change the version, since that is how a checkpoint from an edited
    // map is told apart.
    EXPECT_NE(Checkpoint::MapVersion("map bytes"), Checkpoint::MapVersion("map bytez"));

    // Parsed back into JSON so that a row can put in values a Record's typed fields cannot hold,
    // such as text for a number.
    const nlohmann::json good = nlohmann::json::parse(Checkpoint::Write(r));
    struct Case {
        const char* pointer;  // the field replaced
        nlohmann::json value;
        const char* reason;
    };
    // Several rows sit just past a limit: health 0 where 1 is the least, 4097 names where 4096
    // fit. Shotgun is a known weapon but is refused because the record holds only the rifle, while
    // Laser is no weapon at all. In the braces, nlohmann reads a list of text-and-value pairs as
    // an object and other lists as arrays, so the doors row is an object with 1 in place of true.
    const Case cases[] = {
        {"/player/position", {1e7, 0}, "within 1e6"},
        {"/player/position", {1, "x"}, "two finite coordinates"},
        {"/player/health", 0, "from 1"},
        {"/player/health", 2.5, "whole number"},
        {"/player/weapon", "Shotgun", "does not hold"},
        {"/player/weapon", "Laser", "Pistol, Shotgun or Rifle"},
        {"/keys", {"Purple"}, "not Red, Green or Blue"},
        {"/doors", {{"/Level/Doors/A", 1}}, "not true/false"},
        {"/gone", {""}, "not a name"},
        {"/gone", std::vector<std::string>(Checkpoint::MAX_ENTRIES + 1, "x"), "at most 4096"},
        {"/map", 3, "'map' is missing or not text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pointer);
        nlohmann::json spoilt = good;
        spoilt[nlohmann::json::json_pointer(c.pointer)] = c.value;
        error.clear();
        EXPECT_FALSE(Checkpoint::Read(spoilt.dump(), error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}
}  // namespace
