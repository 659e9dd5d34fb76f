// Rebinding through the panel, opened on its own over the level: a row selected waits for the next
// key or pad control, a conflict swaps, Escape cancels, the press that selected a row is not taken
// for the binding, what is bound is stored and survives a reload of the settings, the reset button
// brings the defaults back, and the player obeys the new keys at once.

#include <gtest/gtest.h>

#include "engine/platform/Settings.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/player/RebindingPanel.h"
#include "tests/scene/controls/LevelFixture.h"
#include "tests/scene/services/ScopedDataFolder.h"

namespace {

using Engine::KeyCode;
using PlayerSettings::Action;
using PlayerSettings::Bindings;

class Rebinding : public LevelScene {
protected:
    void SetUp() override {
        LevelScene::SetUp();
        panel = RebindingPanel::Open();
        ASSERT_NE(panel, nullptr);
        Run(1);
    }
    void TearDown() override {
        if (panel.Get() != nullptr) panel->Close();
        Run(1);
    }
    std::string Cell(const char* row, const char* column) const {
        Engine::Transform* t = panel->GetTransform().Find(std::string("Rows/") + row + "/" + column);
        return t != nullptr ? t->Owner().GetComponent<Engine::Text>()->text : "(no cell)";
    }
    // A script whose clicks land on UI objects through the pointer, as on screen.
    void ScriptWithClicks(const std::string& eventsJson) {
        Script(eventsJson);
        script.locateClickTarget = [this](const std::string& name, Engine::Vector2& point) {
            auto* ui = session.GetRuntime().FindSystem<Engine::UiSystem>();
            return ui != nullptr && ui->LocateClickTarget(name, point);
        };
    }
    void Tap(const char* key) {
        Script(std::string(R"({"events": [{"frame": 0, "key": ")") + key + R"(", "down": true},
                                          {"frame": 1, "key": ")" +
               key + R"(", "down": false}]})");
        Run(2);
    }

    TestSupport::ScopedDataFolder data;
    Engine::Ref<RebindingPanel> panel;
};

TEST_F(Rebinding, ARowTakesTheNextKeyAndAConflictSwaps) {
    EXPECT_EQ(Cell("rollRow", "key"), "Space");
    EXPECT_EQ(Cell("rollRow", "pad"), "A");
    ASSERT_TRUE(session.Click("rollRow"));
    EXPECT_EQ(panel->Waiting(), Action::Roll);
    Tap("F");
    EXPECT_FALSE(panel->Waiting().has_value());
    EXPECT_EQ(Bindings::Key(Action::Roll), KeyCode::F);
    EXPECT_EQ(Cell("rollRow", "key"), "F");
    // Reload takes F: roll gets reload's R.
    ASSERT_TRUE(session.Click("reloadRow"));
    Tap("F");
    EXPECT_EQ(Bindings::Key(Action::Reload), KeyCode::F);
    EXPECT_EQ(Bindings::Key(Action::Roll), KeyCode::R);
    EXPECT_EQ(Cell("rollRow", "key"), "R");
    // Escape cancels; Escape itself is never bound.
    ASSERT_TRUE(session.Click("fireRow"));
    Tap("Escape");
    EXPECT_FALSE(panel->Waiting().has_value());
    EXPECT_EQ(Bindings::Key(Action::Fire), KeyCode::None);
    EXPECT_EQ(Cell("fireRow", "key"), "-");
}

TEST_F(Rebinding, PadControlsBindAndTheSelectingPressIsNotTaken) {
    // A click lands (on its release, frame 1) in the same frame as a pad's confirm press: that press
    // selected the row and is not its new binding.
    ScriptWithClicks(R"({"events": [{"frame": 0, "click": "pauseRow"}, {"frame": 1, "gamepadButton": "a", "down": true},
                                    {"frame": 5, "gamepadButton": "a", "down": false},
                                    {"frame": 6, "gamepadAxis": "triggerleft", "value": 1.0}]})");
    Run(5);
    EXPECT_EQ(panel->Waiting(), Action::Pause);
    EXPECT_EQ(Bindings::Pad(Action::Pause), "start");
    Run(2);
    EXPECT_FALSE(panel->Waiting().has_value());
    EXPECT_EQ(Bindings::Pad(Action::Pause), "triggerleft");
    EXPECT_EQ(Cell("pauseRow", "pad"), "Left trigger");
    // The pad's "back" cancels.
    ScriptWithClicks(
        R"({"events": [{"frame": 0, "click": "fireRow"}, {"frame": 3, "gamepadButton": "back", "down": true}]})");
    Run(3);
    EXPECT_EQ(panel->Waiting(), Action::Fire);
    Run(1);
    EXPECT_FALSE(panel->Waiting().has_value());
    EXPECT_EQ(Bindings::Pad(Action::Fire), "triggerright");
}

TEST_F(Rebinding, BindingsAreStoredAndTheResetButtonRestoresTheDefaults) {
    ASSERT_TRUE(session.Click("rollRow"));
    Tap("Left Shift");
    ASSERT_TRUE(session.Click("nextWeaponRow"));
    Script(R"({"events": [{"frame": 0, "gamepadButton": "y", "down": true}]})");
    Run(1);
    Engine::Settings::Reload();  // what a new run reads from the file
    EXPECT_EQ(Bindings::Key(Action::Roll), KeyCode::LeftShift);
    EXPECT_EQ(Bindings::Pad(Action::NextWeapon), "y");
    ASSERT_TRUE(session.Click("resetBtn"));
    Engine::Settings::Reload();
    EXPECT_EQ(Bindings::Key(Action::Roll), KeyCode::Space);
    EXPECT_EQ(Bindings::Pad(Action::NextWeapon), "rightshoulder");
    EXPECT_EQ(Cell("rollRow", "key"), "Space");
}

TEST_F(Rebinding, ThePlayerObeysTheNewKeys) {
    ASSERT_TRUE(session.Click("rollRow"));
    Tap("F");  // Space is free now
    ASSERT_TRUE(session.Click("reloadRow"));
    Tap("Space");  // and R
    ASSERT_TRUE(session.Click("closeBtn"));
    Run(1);
    EXPECT_EQ(panel.Get(), nullptr) << "closed";
    ASSERT_TRUE(P().GetWeaponPistol().TrySpendAmmo());
    Tap("R");
    EXPECT_EQ(Aim().GetState(), PlayerAim::State::Normal) << "R reloads no more";
    Tap("Space");
    EXPECT_EQ(Aim().GetState(), PlayerAim::State::Reloading);
    EXPECT_EQ(Roll().GetState(), PlayerDodgeRoll::State::Normal) << "Space rolls no more";
    Tap("F");
    EXPECT_EQ(Roll().GetState(), PlayerDodgeRoll::State::Rolling);
}

// Walking follows the bound keys and pad buttons through the joystick; an arrow key walks besides
// them until it is bound to an action of its own.
TEST_F(Rebinding, WalkingFollowsTheBindingsAndTheArrowKeysStepAside) {
    // Holds a key ("key") or pad button ("gamepadButton") for four frames, lets it go; the walking
    // speed along x while held.
    auto walkX = [&](const char* kind, const char* name) {
        std::string control = std::string("\"") + kind + "\": \"" + name + "\"";
        Script(R"({"events": [{"frame": 0, )" + control + R"(, "down": true}, {"frame": 4, )" + control + R"(, "down": false}]})");
        Run(4);
        float vx = Velocity().x;
        Run(3);
        return vx;
    };
    ASSERT_TRUE(Bindings::BindKey(Action::MoveRight, KeyCode::L));
    ASSERT_TRUE(Bindings::BindPad(Action::MoveRight, "y"));
    const struct {
        const char* kind;
        const char* name;
        float vx;
    } cases[] = {
        {"key", "L", 50.0f},                 // the new key
        {"key", "D", 0.0f},                  // the old one
        {"gamepadButton", "y", 50.0f},       // the new pad button
        {"gamepadButton", "dpright", 0.0f},  // the old one
        {"key", "Right", 50.0f},             // the arrow key, besides
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(walkX(c.kind, c.name), c.vx, 0.5f);
    }
    ASSERT_TRUE(Bindings::BindKey(Action::Reload, KeyCode::Right));
    EXPECT_NEAR(walkX("key", "Right"), 0.0f, 0.5f) << "Right reloads now";
}

}  // namespace
