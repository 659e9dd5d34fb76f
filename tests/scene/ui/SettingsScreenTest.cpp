// The settings screen from the main menu and from the pause overlay: every row writes its key as it
// changes, closing stores them for the next run, and the focus and the pause come back as they were.

#include "engine/core/Time.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Choice.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/settings/GameSettings.h"
#include "game/ui/SettingsRows.h"
#include "tests/scene/ui/SettingsFixture.h"
#include "engine/core/Resources.h"
#include "engine/scene/ObjectTemplate.h"
#include "tests/support/TempContent.h"

namespace SettingsTest {
namespace {

using Engine::KeyCode;
using Engine::Settings;
using SettingsRows::Kind;

class SettingsScreenTest : public SettingsFixture {};

TEST_F(SettingsScreenTest, EveryRowWritesItsKeyAtOnceAndClosingStoresThemForTheNextRun) {
    ASSERT_TRUE(session.Load("MainMenu"));
    session.Frames(2);
    ASSERT_TRUE(session.Click("settingsBtn"));
    ASSERT_NE(Screen(), nullptr);
    // A value other than the default for every row, set through its control; what each stores.
    struct Expected {
        const char* key;
        float value;
    };
    std::vector<Expected> expected;
    for (const SettingsRows::Row& row : SettingsRows::All()) {
        Screen()->ShowPage(row.page);
        session.Frames(1);
        SCOPED_TRACE(row.label);
        if (row.kind == Kind::Slider) {
            auto* slider = Control<Engine::Slider>(row.label);
            ASSERT_NE(slider, nullptr);
            float target = row.read() > row.minValue ? row.minValue : row.maxValue;
            slider->SetValue(target);
            EXPECT_EQ(Settings::GetFloat(row.key, -1.0f), target);
            expected.push_back({row.key, target});
        } else if (row.kind == Kind::Switch) {
            auto* toggle = Control<Engine::Toggle>(row.label);
            ASSERT_NE(toggle, nullptr);
            toggle->SetIsOn(!toggle->IsOn());
            EXPECT_EQ(Settings::GetInt(row.key, -1), toggle->IsOn() ? 1 : 0);
            expected.push_back({row.key, toggle->IsOn() ? 1.0f : 0.0f});
        } else if (row.kind == Kind::Choice) {
            auto* choice = Control<Engine::Choice>(row.label);
            ASSERT_NE(choice, nullptr);
            choice->Step(1);
            EXPECT_EQ(Settings::GetInt(row.key, -1), choice->Index());
            EXPECT_EQ(row.read(), static_cast<float>(choice->Index()));
            expected.push_back({row.key, static_cast<float>(choice->Index())});
        }
    }
    EXPECT_EQ(expected.size(), 16u);  // every stored key but the language, which has its own test

    Tap(KeyCode::Escape);  // back closes it
    session.Frames(1);
    EXPECT_EQ(Screen(), nullptr);
    Settings::Reload();  // as a new run reads them
    for (const SettingsRows::Row& row : SettingsRows::All()) {
        for (const Expected& e : expected) {
            if (row.key == e.key) {
                EXPECT_EQ(row.read(), e.value) << e.key;
            }
        }
    }
}

TEST_F(SettingsScreenTest, KeysAloneReachTabsAndRowsAndChangeValues) {
    ASSERT_TRUE(session.Load("MainMenu"));
    session.Frames(2);
    Tap(KeyCode::Tab);  // shows the focus on "Play"
    ASSERT_NE(Focus().Focused(), nullptr);
    EXPECT_EQ(Focus().Focused()->Name(), "playBtn");
    // Up from "Play" reaches the corner buttons; the settings button is the left one.
    Tap(KeyCode::Up);
    Tap(KeyCode::Left);
    ASSERT_EQ(Focus().Focused()->Name(), "settingsBtn");
    Tap(KeyCode::Return);
    ASSERT_NE(Screen(), nullptr);
    session.Frames(1);
    EXPECT_EQ(Focus().Focused()->Name(), "tab0");
    Tap(KeyCode::Right, 3);  // along the tabs to Accessibility
    Tap(KeyCode::Space);
    EXPECT_EQ(Screen()->CurrentPage(), SettingsRows::Page::Access);
    Tap(KeyCode::Down, 4);  // auto-fire, aim assist touch, aim assist pad, difficulty
    EXPECT_EQ(Focus().Focused()->Name(), "Choice");
    Tap(KeyCode::Right);
    EXPECT_EQ(PlayerSettings::Difficulty(), 2);
    Tap(KeyCode::Up, 3);
    Tap(KeyCode::Return);  // auto-fire flips
    EXPECT_TRUE(PlayerSettings::AutoFire());
    Tap(KeyCode::Escape);
    session.Frames(1);
    EXPECT_EQ(Screen(), nullptr);
    EXPECT_EQ(Focus().Focused()->Name(), "settingsBtn");  // back where it was
}

TEST_F(SettingsScreenTest, FromThePauseOverlayTheGameStaysPausedAndClosingReturnsToTheOverlay) {
    ASSERT_TRUE(session.Load("GameScene"));
    session.Frames(3);
    ASSERT_EQ(Engine::Time::TimeScale(), 0.0f);
    ASSERT_TRUE(session.Click("settingsBtn"));
    ASSERT_NE(Screen(), nullptr);
    session.Frames(30);
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
    EXPECT_EQ(Focus().TopScope(), Screen()->Owner().GetComponent<Engine::FocusScope>());
    ASSERT_TRUE(session.Click("closeBtn"));
    session.Frames(1);
    EXPECT_EQ(Screen(), nullptr);
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
    Engine::SceneObject* overlay = Engine::SceneObject::Find("ControlsOverlay");
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->ActiveSelf());
    EXPECT_EQ(Focus().TopScope(), overlay->GetComponent<Engine::FocusScope>());
    Tap(KeyCode::Return);  // the overlay's first button resumes
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(overlay->ActiveSelf());
}

TEST_F(SettingsScreenTest, TheRebindingButtonShowsOnlyWhereItsPanelExists) {
    ASSERT_TRUE(session.Load("MainMenu"));
    session.Frames(2);
    std::string screen;
    ASSERT_TRUE(Engine::Resources::ReadText("templates/SettingsScreen.json", screen));
    Engine::SceneObject* row = nullptr;
    {
        // A content root without the panel: the row stays hidden.
        TestSupport::TempContent bare;
        bare.Write("templates/SettingsScreen.json", screen);
        ASSERT_TRUE(session.Click("settingsBtn"));
        ASSERT_NE(Screen(), nullptr);
        Screen()->ShowPage(SettingsRows::Page::Controls);
        session.Frames(1);
        row = FindUnder(Screen()->Owner(), "settings.rebind");  // inactive: not found by name
        ASSERT_NE(row, nullptr);
        EXPECT_FALSE(row->ActiveSelf());
        Screen()->Close();
        session.Frames(1);
        Engine::ObjectTemplate::ClearCache();
    }

    // A content root that has the panel: the row shows, and its button opens the panel on top.
    TestSupport::TempContent content;
    content.Write("templates/SettingsScreen.json", screen);
    // A panel without a focus scope of its own, its close button nested.
    content.Write("templates/RebindingPanel.json", R"({"name": "RebindingPanel", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, {"type": "Image"}],
      "children": [{"name": "Frame", "components": [{"type": "RectTransform"}], "children": [
        {"name": "closeBtn", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]}]}]})");
    ASSERT_TRUE(session.Click("settingsBtn"));
    Screen()->ShowPage(SettingsRows::Page::Controls);
    session.Frames(1);
    row = FindUnder(Screen()->Owner(), "settings.rebind");
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->ActiveSelf());
    ASSERT_TRUE(session.Click("rebindBtn"));
    Engine::SceneObject* panel = Engine::SceneObject::Find("RebindingPanel");
    ASSERT_NE(panel, nullptr);
    session.Frames(1);
    auto* scope = panel->GetComponent<Engine::FocusScope>();
    ASSERT_NE(scope, nullptr) << "the screen gives the panel a scope, so keys work in it and not behind it";
    EXPECT_EQ(Focus().TopScope(), scope);
    EXPECT_EQ(scope->backButton.Get(), FindUnder(*panel, "closeBtn"));
    EXPECT_EQ(Focus().Focused(), scope->backButton.Get());
    Engine::ObjectTemplate::ClearCache();
}

}  // namespace
}  // namespace SettingsTest
