// The player's settings read clamped from a hand-edited file, raise a change for live application, and
// the string table falls back from the chosen language to English to the key.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/Resources.h"
#include "engine/platform/AppData.h"
#include "engine/platform/Settings.h"
#include "game/settings/GameSettings.h"
#include "game/settings/LocalizedText.h"
#include "game/settings/Strings.h"

namespace {

using Engine::AppData;
using Engine::Settings;

// mkdtemp creates the folder and replaces the six X characters in place, so it needs a writable
// string and not a literal. The returned pointer refers to that string and is copied into the
// result before it goes away.
std::string MakeFolder(const char* name) {
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(name) + "-XXXXXX")).string();
    return mkdtemp(pattern.data());
}

// Points the settings and resource folders at one temporary folder, so a test can supply both
// settings.json and the string tables through Write. These are process-wide values, so the old
// ones are kept and put back.
class GameSettingsTest : public ::testing::Test {
protected:
    GameSettingsTest() : folder(MakeFolder("rollfire-player-settings")) {
        previousFolder = AppData::Folder();
        previousRoot = Engine::Resources::Root();
        AppData::SetFolder(folder);
        Engine::Resources::SetRoot(folder);
        // Both folders have to be switched before the reloads, or values from the previous folder
        // would stay in memory.
        Settings::Reload();
        PlayerSettings::Strings::Reload();
    }
    ~GameSettingsTest() override {
        // The old folders come back before the reloads, so later tests do not see this test's
        // values; the temporary folder goes last.
        AppData::SetFolder(previousFolder);
        Engine::Resources::SetRoot(previousRoot);
        Settings::Reload();
        PlayerSettings::Strings::Reload();
        std::filesystem::remove_all(folder);
    }
    // Creates missing parent folders such as strings/ and replaces an existing file. It does not
    // reload anything, so a test that writes settings.json calls Settings::Reload itself.
    void Write(const std::string& relative, const std::string& text) {
        std::filesystem::create_directories(std::filesystem::path(folder + "/" + relative).parent_path());
        std::ofstream(folder + "/" + relative, std::ios::trunc) << text;
    }

    std::string folder;
    std::string previousFolder;
    std::string previousRoot;
};

TEST_F(GameSettingsTest, StoredValuesAreClampedToTheirRangesAndBadChoicesFallBack) {
    // Numbers on a scale go to the nearest limit: 3.5 becomes 1, -1 becomes 0 and 0.1 becomes
    // 0.75. Choices are not clamped: difficulty 7 gives the default 1, and leftHanded 2 reads as
    // off.
    Write("settings.json", R"({"volumeMaster": 3.5, "volumeMusic": -1, "buttonScale": 0.1, "hudScale": 1.25,
                               "difficulty": 7, "aimAssistPad": 0, "leftHanded": 2, "autoFire": 1,
                               "language": "xx", "gameSpeed": "fast"})");
    Settings::Reload();
    EXPECT_EQ(PlayerSettings::MasterVolume(), 1.0f);
    EXPECT_EQ(PlayerSettings::MusicVolume(), 0.0f);
    EXPECT_EQ(PlayerSettings::ButtonScale(), 0.75f);
    EXPECT_EQ(PlayerSettings::HudScale(), 1.25f);
    EXPECT_EQ(PlayerSettings::Difficulty(), 1);  // out of range: the default
    EXPECT_EQ(PlayerSettings::AimAssistPad(), 0);
    EXPECT_FALSE(PlayerSettings::LeftHanded());
    EXPECT_TRUE(PlayerSettings::AutoFire());
    EXPECT_EQ(PlayerSettings::Language(), "en");
    EXPECT_EQ(PlayerSettings::GameSpeed(), 1.0f);
}

TEST_F(GameSettingsTest, DifficultyPresetsScaleDamageAndAimTime) {
    const struct {
        int preset;
        float damage;
        float aim;
    } cases[] = {{0, 0.5f, 1.5f}, {1, 1.0f, 1.0f}, {2, 1.5f, 0.75f}};
    for (const auto& c : cases) {
        Settings::SetInt(PlayerSettings::DIFFICULTY, c.preset);
        EXPECT_EQ(PlayerSettings::DamageTakenScale(), c.damage) << c.preset;
        EXPECT_EQ(PlayerSettings::EnemyAimTimeScale(), c.aim) << c.preset;
    }
}

TEST_F(GameSettingsTest, EveryWriteRaisesAChangeNamingItsKey) {
    std::vector<std::string> seen;
    auto id = Settings::Changed().Subscribe([&](const void*, const Engine::SettingChange& change) {
        seen.push_back(change.key);
    });
    Settings::SetFloat(PlayerSettings::CAMERA_SHAKE, 0.0f);
    Settings::SetInt(PlayerSettings::LEFT_HANDED, 1);
    Settings::SetString(PlayerSettings::LANGUAGE, "de");
    Settings::DeleteKey(PlayerSettings::LANGUAGE);
    // The handler holds a reference to the local list, so it has to be removed before the test
    // returns.
    Settings::Changed().Unsubscribe(id);
    // Deleting a key raises a change too, hence language appears twice.
    EXPECT_EQ(seen, (std::vector<std::string>{"cameraShake", "leftHanded", "language", "language"}));
    EXPECT_EQ(PlayerSettings::CameraShake(), 0.0f);
}

TEST_F(GameSettingsTest, TextsFallBackFromTheLanguageToEnglishToTheKey) {
    Write("strings/en.json", R"({"menu.play": "PLAY", "menu.quit": "QUIT"})");
    Write("strings/de.json", R"({"menu.play": "SPIELEN", "menu.quit": 5})");
    Settings::SetString(PlayerSettings::LANGUAGE, "de");
    EXPECT_EQ(PlayerSettings::Strings::Get("menu.play"), "SPIELEN");
    EXPECT_EQ(PlayerSettings::Strings::Get("menu.quit"), "QUIT");  // not a text in German: English
    EXPECT_EQ(PlayerSettings::Strings::Get("menu.absent"), "menu.absent");
    // A language passed explicitly overrides the stored one.
    EXPECT_EQ(PlayerSettings::Strings::Get("menu.play", "en"), "PLAY");
}

TEST(LocalizedTextWrap, BreaksBetweenWordsBeforeTheColumnAndKeepsLongWordsAndBreaksWhole) {
    // In the first case "one two" has 7 characters and adding "three" would make 13, above 9;
    // "three four" has 10, so it breaks as well. A word longer than the limit gets its own line
    // and is not cut.
    const struct {
        const char* text;
        std::size_t columns;
        const char* expected;
    } cases[] = {
        {"one two three four", 9, "one two\nthree\nfour"},
        {"unbreakableword next", 5, "unbreakableword\nnext"},
        {"short", 40, "short"},
        {"first line\nsecond line here", 12, "first line\nsecond line\nhere"},  // counts from each break
        {"", 3, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(LocalizedText::Wrap(c.text, c.columns), c.expected) << c.text;
}

}  // namespace
