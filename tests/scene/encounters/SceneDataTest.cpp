// Encounter records in scene data are checked like every other field: a bad wave or shield link
// refuses the whole scene with one message naming the object, component and field.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "app/drivers/RunReport.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "game/encounters/BattleSystem.h"
#include "tests/scene/encounters/EncountersFixture.h"

namespace {

// Checks encounter data at both ends: malformed records must make the scene load fail with a
// telling message, and a running battle must show up in the run report. The first test writes its
// own one-object scenes to a temporary file, while the second plays a fixture scene up to its
// start trigger and reads the JSON.
class EncounterData : public EncounterScene {};

TEST_F(EncounterData, BadRecordsAreRefusedWithTheirField) {
    struct Case {
        const char* component;
        const char* expected;  // in the error message
    };
    // Each record breaks one rule: an unknown key, a wrong value type at some depth, or a
    // well-formed reference to an object that the scene lacks.
    const Case cases[] = {
        {R"({"type": "BattleSystem", "waveArray": [{"time": 1, "delay": 2}]})", "unknown key 'delay'"},
        {R"({"type": "BattleSystem", "waveArray": [{"time": "soon"}]})", "expected a number"},
        {R"({"type": "BattleSystem", "waveArray": [7]})", "expected an object"},
        {R"({"type": "BattleSystem", "waveArray": [{"enemySpawnArray": [{"ref": "/Nowhere"}]}]})", "/Nowhere"},
        {R"({"type": "ShieldField", "shieldFieldTransformerLinkArray": [{"shieldFieldTransformerPowerLines": {"powerLineArray": 3}}]})",
         "expected a list"},
        {R"({"type": "ShieldField", "shieldFieldTransformerLinkArray": [{"transformer": null}]})", "unknown key 'transformer'"},
    };
    std::string path = ::testing::TempDir() + "encounter_bad_record.json";
    for (const Case& c : cases) {
        // The stream is a temporary, so the file is closed and complete at the end of this
        // statement, before the load reads it. Each case overwrites the previous one.
        std::ofstream(path) << R"({"objects": [{"name": "Arena", "components": [)" << c.component << "]}]}";
        std::string error;
        EXPECT_FALSE(Engine::SceneManager::LoadSceneFileNow(path, error)) << c.component;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        EXPECT_NE(error.find("/Arena"), std::string::npos) << "names the object: " << error;
    }
    std::remove(path.c_str());
}

TEST_F(EncounterData, RunReportCarriesBattlesDoorsKeysAndTheBoss) {
    Open("BattleRoom");
    Continue();
    ASSERT_TRUE(StepOnto("/Arena/StartTrigger"));
    nlohmann::json report = Engine::BuildRunReport(*Engine::World::Current(), 0, {});
    // An unknown path or component type gives null, and a component without state gives an empty
    // object, so the comparisons with literal values below fail instead of passing unnoticed.
    auto state = [&](const std::string& path, const std::string& type) {
        for (const auto& o : report["objects"])
            if (o["path"] == path)
                for (const auto& c : o["components"])
                    if (c["type"] == type) return c.value("state", nlohmann::json::object());
        return nlohmann::json();
    };
    nlohmann::json arena = state("/Arena", "BattleSystem");
    EXPECT_EQ(arena["state"], "Active");
    EXPECT_EQ(arena["wavesRevealed"], 1);
    EXPECT_EQ(arena["alive"], 2);
    EXPECT_EQ(state("/ArenaDoor", "DoorAnims")["open"], false);
    EXPECT_EQ(state("/Player", "KeyHolder")["keys"], nlohmann::json::array());
    nlohmann::json boss = state("/Boss", "BossBattle");
    EXPECT_EQ(boss["stage"], 0);
    EXPECT_EQ(boss["bossHealth"], boss["bossHealthMax"]);
}

}  // namespace
