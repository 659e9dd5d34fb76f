// Texts come from the string table: a language switch changes every text on screen at once, and every
// key the content and the settings screen use is in both tables, which hold the same keys in order.

#include <nlohmann/json.hpp>

#include <set>

#include "engine/core/JsonFile.h"
#include "engine/core/Resources.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Choice.h"
#include "engine/ui/Toggle.h"
#include "game/settings/GameSettings.h"
#include "game/settings/Strings.h"
#include "game/ui/SettingsRows.h"
#include "tests/scene/ui/SettingsFixture.h"

namespace SettingsTest {
namespace {

using SettingsRows::Page;

// Adds nothing to the fixture; it gives these tests their own suite name.
class LanguageTest : public SettingsFixture {};

TEST_F(LanguageTest, SwitchingTheLanguageChangesEveryTextAtOnce) {
    ASSERT_TRUE(session.Load("MainMenu"));
    session.Frames(2);
    ASSERT_EQ(TextOf("playBtn/label"), "PLAY");
    ASSERT_TRUE(session.Click("settingsBtn"));
    // The language choice is fetched by its key after its page is shown; the other texts checked
    // below may lie on pages that are not shown.
    Screen()->ShowPage(Page::Display);
    session.Frames(1);
    auto* language = Control<Engine::Choice>("settings.language");
    ASSERT_NE(language, nullptr);
    // The order matters: the game starts in English, so the first step must lead to German and the
    // second back. The escapes are the UTF-8 bytes of the double angle quotes around a choice's
    // option.
    const struct {
        const char* language;
        const char* play;
        const char* title;
        const char* assist;     // a choice's option on a page not shown
        const char* switchOff;  // a switch's state
        const char* shakeLabel;
    } cases[] = {
        {"de", "SPIELEN", "Einstellungen", "\xC2\xAB  Schwach  \xC2\xBB", "Aus", "Kamerawackeln"},
        {"en", "PLAY", "Settings", "\xC2\xAB  Low  \xC2\xBB", "Off", "Camera shake"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        // With two languages, one of the two steps has to wrap around the end of the list. No
        // frame runs before the checks, so every text must have changed within Step.
        language->Step(1);
        EXPECT_EQ(PlayerSettings::Language(), c.language);
        EXPECT_EQ(TextOf("playBtn/label"), c.play);
        EXPECT_EQ(TextOf("Panel/Title"), c.title);
        EXPECT_EQ(TextOf("settings.aimAssistTouch/Choice/Label"), c.assist);  // the choice's own label
        EXPECT_EQ(TextOf("settings.autoFire/State"), c.switchOff);
        EXPECT_EQ(TextOf("settings.cameraShake/Label"), c.shakeLabel);
    }
}

// Every "key" of a LocalizedText in a scene or template file.
void CollectKeys(const nlohmann::json& node, std::set<std::string>& keys) {
    if (node.is_object()) {
        // An object without a type yields an empty string here and is passed over, but its
        // children are still searched.
        if (node.value("type", "") == "LocalizedText" && node.contains("key") && node["key"].is_string())
            keys.insert(node["key"].get<std::string>());
        // Goes into every value, also below a match, since texts can be nested at any depth. Plain
        // values are neither object nor array and end the recursion.
        for (const auto& item : node.items()) CollectKeys(item.value(), keys);
    } else if (node.is_array()) {
        for (const auto& item : node) CollectKeys(item, keys);
    }
}

TEST_F(LanguageTest, EveryKeyInUseIsInBothTablesWhichHoldTheSameKeysSorted) {
    std::set<std::string> used;
    for (const char* folder : {"scenes", "templates"}) {
        for (const std::string& file : Engine::Resources::ListFiles(folder)) {
            nlohmann::json data;
            std::string error;
            ASSERT_TRUE(Engine::JsonFile::ReadContent(std::string(folder) + "/" + file, "content", data, error)) << error;
            CollectKeys(data, used);
        }
    }
    // Checked before the settings keys are added, so it counts only those from the files. If the
    // collector found nothing, the checks below would pass without testing the content.
    EXPECT_GT(used.size(), 20u) << "the menus, overlays and loading screen read their texts from the table";
    for (const SettingsRows::Row& row : SettingsRows::All()) {
        // Labels and options are keys of the table, not the words shown on screen.
        used.insert(row.label);
        for (const char* option : row.options) used.insert(option);
    }
    for (const char* tab : SettingsRows::PAGE_LABELS) used.insert(tab);
    // The name of each language is a text as well: "de" needs the key "language.de".
    for (const std::string& language : PlayerSettings::Strings::Languages()) used.insert("language." + language);
    for (const char* key : {"settings.title", "settings.close", "settings.on", "settings.off"}) used.insert(key);

    std::vector<std::string> keysOf[2];
    const std::vector<std::string>& languages = PlayerSettings::Strings::Languages();
    // The loop and keysOf are fixed at two, so a third language must stop the test here until both
    // are extended.
    ASSERT_EQ(languages.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        std::string text;
        ASSERT_TRUE(Engine::Resources::ReadText("strings/" + languages[i] + ".json", text));
        // ordered_json keeps the order of the file. The plain json type sorts its keys, and the
        // check for sorting could then never fail.
        nlohmann::ordered_json table = nlohmann::ordered_json::parse(text);
        for (const auto& item : table.items()) {
            keysOf[i].push_back(item.key());
            EXPECT_TRUE(item.value().is_string() && !item.value().get<std::string>().empty()) << languages[i] << " " << item.key();
        }
        EXPECT_TRUE(std::is_sorted(keysOf[i].begin(), keysOf[i].end())) << languages[i] << " is kept sorted by key";
        std::set<std::string> have(keysOf[i].begin(), keysOf[i].end());
        // Looks only for missing keys; a key in the table that nothing uses is allowed.
        for (const std::string& key : used) EXPECT_TRUE(have.count(key) == 1) << languages[i] << " lacks " << key;
    }
    // Compares the full lists, so a key in just one table is found even if nothing uses it.
    EXPECT_EQ(keysOf[0], keysOf[1]);
}

}  // namespace
}  // namespace SettingsTest
