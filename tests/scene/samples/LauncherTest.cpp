// The "Samples" launcher: its list from the catalogue, entries whose scene is not in the build shown
// disabled, bad catalogue entries left out with a line, the way there from the main menu and back
// from every sample by the button and by Escape.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/samples/launcher/SampleCatalog.h"
#include "game/samples/launcher/SampleLauncher.h"
#include "tests/scene/samples/SamplesFixture.h"

namespace {

using Engine::SceneManager;
using Samples::SampleCatalog;

class Launcher : public SamplesTest::SamplesFixture {
protected:
    // Loads the launcher scene afresh, so its list reflects the build list as it is at the call.
    // Returns null when the scene or the list object is missing, which callers must check. The
    // pointer belongs to the scene and ends with the next load.
    Samples::SampleLauncher* OpenLauncher() {
        if (!session.Load("Samples")) return nullptr;
        session.Frames(1);
        Engine::SceneObject* list = Engine::SceneObject::Find("/Canvas/List");
        return list != nullptr ? list->GetComponent<Samples::SampleLauncher>() : nullptr;
    }
};

TEST_F(Launcher, ListsEverySampleWithItsDescription) {
    Samples::SampleLauncher* launcher = OpenLauncher();
    ASSERT_NE(launcher, nullptr);
    std::vector<std::string> scenes;
    for (const auto& e : launcher->Entries()) scenes.push_back(e.scene);
    // The listed scenes must be present, but others may be too, so a new sample does not break
    // this test.
    for (const char* s : {"GuestSpritesheet", "StatsRadarChart", "QuestPointers", "AnimationShowcase", "EffectsShowcase", "PlayerTestRoom",
                          "EnemyTestRoom", "AdsDemo"}) {
        EXPECT_NE(std::find(scenes.begin(), scenes.end(), s), scenes.end()) << s;
    }
    for (std::size_t i = 0; i < launcher->Entries().size(); ++i) {
        const auto& e = launcher->Entries()[i];
        SCOPED_TRACE(e.scene);
        // Available runs parallel to Entries, one flag per index. The expected flag comes from the
        // build list itself, where a negative index means the scene is not included, so the test
        // holds for builds with different scenes.
        EXPECT_EQ(launcher->Available()[i], SceneManager::BuildIndexOf(e.scene) >= 0);
        Engine::SceneObject* name = Engine::SceneObject::Find("/Canvas/List/" + e.scene + "/name");
        Engine::SceneObject* line = Engine::SceneObject::Find("/Canvas/List/" + e.scene + "/description");
        ASSERT_NE(name, nullptr);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(name->GetComponent<Engine::Text>()->text, e.scene);
        EXPECT_EQ(line->GetComponent<Engine::Text>()->text, launcher->Available()[i] ? e.description : "Not in this build.");
    }
}

TEST_F(Launcher, OpensEachSampleAndEachSampleLeadsBack) {
    // Each scene is entered twice: first through its launcher entry and left by Escape, then
    // loaded directly and left by its button.
    for (const char* scene : {"GuestSpritesheet", "StatsRadarChart", "QuestPointers", "AnimationShowcase", "EffectsShowcase", "PlayerTestRoom"}) {
        SCOPED_TRACE(scene);
        ASSERT_NE(OpenLauncher(), nullptr);
        ASSERT_TRUE(session.Click(scene));
        // The frame after a click or key press lets the requested scene change take place before
        // the active scene is read.
        session.Frames(1);
        ASSERT_EQ(SceneManager::ActiveSceneName(), scene);
        session.Frames(3);
        session.Tap(Engine::KeyCode::Escape);
        session.Frames(1);
        EXPECT_EQ(SceneManager::ActiveSceneName(), "Samples") << "Escape";

        // Loaded without passing through the launcher, which shows that the way back does not
        // depend on how the scene was reached.
        ASSERT_TRUE(session.Load(scene));
        session.Frames(3);
        ASSERT_TRUE(session.Click("Samples"));
        session.Frames(1);
        EXPECT_EQ(SceneManager::ActiveSceneName(), "Samples") << "the Samples button";
    }
}

TEST_F(Launcher, AnEntryOutsideTheBuildIsDisabled) {
    // The shortened list has to be set before the launcher opens, since that is when the entries
    // get their state. The scene must be in the list to begin with, as erase needs an element to
    // remove.
    std::vector<std::string> build = SceneManager::BuildList();
    build.erase(std::find(build.begin(), build.end(), "StatsRadarChart"));
    SceneManager::SetBuildList(build);
    Samples::SampleLauncher* launcher = OpenLauncher();
    ASSERT_NE(launcher, nullptr);
    Engine::SceneObject* entry = Engine::SceneObject::Find("/Canvas/List/StatsRadarChart");
    ASSERT_NE(entry, nullptr);
    EXPECT_FALSE(entry->GetComponent<Engine::Button>()->interactable);
    EXPECT_EQ(Engine::SceneObject::Find("/Canvas/List/StatsRadarChart/description")->GetComponent<Engine::Text>()->text,
              "Not in this build.");
    // The result of the click is not checked, because only its effect matters: after two frames
    // the launcher must still be the active scene.
    session.Click("StatsRadarChart");
    session.Frames(2);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Samples") << "a click on it opens nothing";
}

TEST_F(Launcher, TheMainMenuOpensIt) {
    ASSERT_TRUE(session.Load("MainMenu"));
    session.Frames(1);
    ASSERT_TRUE(session.Click("samplesBtn"));
    session.Frames(1);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Samples");
    ASSERT_TRUE(session.Click("menuBtn"));
    session.Frames(1);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "MainMenu");
}

TEST_F(Launcher, BadCatalogueEntriesAreLeftOutWithALine) {
    // An empty line means that nothing at all may be logged. Indices in the messages are positions
    // in the source array: with 7 in front of a good entry, samples[0] is reported and the entry
    // after it is still kept.
    struct Case {
        const char* json;
        std::size_t kept;
        const char* line;
    } cases[] = {
        {"{\"samples\": [{\"scene\": \"A\", \"description\": \"a\"}]}", 1, ""},
        {"not json", 0, "not a sample list"},
        {"{\"samples\": 3}", 0, "not a sample list"},
        {"[]", 0, "not a sample list"},
        {"{\"samples\": [7, {\"scene\": \"B\", \"description\": \"b\"}]}", 1, "samples[0].scene"},
        {"{\"samples\": [{\"scene\": \"\", \"description\": \"b\"}]}", 0, "samples[0].scene"},
        {"{\"samples\": [{\"scene\": \"B\"}]}", 0, "samples[0].description"},
        {"{\"samples\": [{\"scene\": \"B\", \"description\": 5}]}", 0, "samples[0].description"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        ClearLog();
        EXPECT_EQ(SampleCatalog::Parse(c.json, "test.json").size(), c.kept);
        if (*c.line != '\0') EXPECT_TRUE(Logged(std::string("test.json: ") + c.line));
        else EXPECT_TRUE(lines.empty());
    }
    // One character over the limit, and the whole entry is dropped, not shortened.
    std::string longText(SampleCatalog::MAX_TEXT + 1, 'x');
    EXPECT_TRUE(SampleCatalog::Parse("{\"samples\": [{\"scene\": \"A\", \"description\": \"" + longText + "\"}]}").empty());
    std::string many = "{\"samples\": [";
    // Builds S0 to S39 with a comma before each entry but the first; the closing brackets are
    // added in the call below.
    for (int i = 0; i < 40; ++i) many += std::string(i ? "," : "") + "{\"scene\": \"S" + std::to_string(i) + "\", \"description\": \"d\"}";
    // Of the 40 entries only the permitted number is kept. The log text checked next names that
    // limit as 27, so a change to MAX_ENTRIES must be carried over there.
    EXPECT_EQ(SampleCatalog::Parse(many + "]}").size(), SampleCatalog::MAX_ENTRIES);
    EXPECT_TRUE(Logged("more than 27 samples"));
}

}  // namespace
