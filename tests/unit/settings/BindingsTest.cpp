// The controls' bindings: defaults, swaps on conflict, refused bindings, hand-edited values, reset,
// and what is stored surviving a reload of the settings file.

#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/Settings.h"
#include "game/settings/Bindings.h"
#include "tests/scene/services/ScopedDataFolder.h"

namespace {

using Engine::KeyCode;
using Engine::Settings;
using PlayerSettings::Action;
using PlayerSettings::Bindings;

class BindingsTest : public ::testing::Test {
protected:
    void WriteSettings(const std::string& text) {
        std::ofstream(data.Path() + "/settings.json", std::ios::trunc) << text;
        Settings::Reload();
    }

    TestSupport::ScopedDataFolder data;
};

TEST_F(BindingsTest, DefaultsAreTodaysKeysAndThePadLayout) {
    const struct {
        Action action;
        KeyCode key;
        const char* pad;
    } cases[] = {
        {Action::MoveUp, KeyCode::W, "dpup"},
        {Action::MoveLeft, KeyCode::A, "dpleft"},
        {Action::Fire, KeyCode::None, "triggerright"},
        {Action::Roll, KeyCode::Space, "a"},
        {Action::Reload, KeyCode::R, "x"},
        {Action::Weapon3, KeyCode::Alpha3, ""},
        {Action::NextWeapon, KeyCode::E, "rightshoulder"},
        {Action::Pause, KeyCode::Tab, "start"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Bindings::Name(c.action));
        EXPECT_EQ(Bindings::Key(c.action), c.key);
        EXPECT_EQ(Bindings::Pad(c.action), c.pad);
    }
    EXPECT_EQ(Bindings::KeySetting(Action::PreviousWeapon), "bind.previousWeapon.key");
    EXPECT_EQ(Bindings::PadSetting(Action::MoveDown), "bind.moveDown.pad");
    // No two actions share a default.
    for (int a = 0; a < PlayerSettings::ACTION_COUNT; ++a) {
        auto action = static_cast<Action>(a);
        EXPECT_EQ(Bindings::ActionOfKey(Bindings::Key(action)),
                  Bindings::Key(action) == KeyCode::None ? Action::Count : action);
        EXPECT_EQ(Bindings::ActionOfPad(Bindings::Pad(action)), Bindings::Pad(action).empty() ? Action::Count : action);
    }
}

TEST_F(BindingsTest, BindingWhatAnotherActionHoldsSwapsOrClears) {
    // Roll takes W from moving up, which takes Space, roll's old key.
    ASSERT_TRUE(Bindings::BindKey(Action::Roll, KeyCode::W));
    EXPECT_EQ(Bindings::Key(Action::Roll), KeyCode::W);
    EXPECT_EQ(Bindings::Key(Action::MoveUp), KeyCode::Space);
    // Fire has no key: when it takes the key reload holds, reload is left with none.
    ASSERT_TRUE(Bindings::BindKey(Action::Reload, KeyCode::F));
    ASSERT_TRUE(Bindings::BindKey(Action::Fire, KeyCode::F));
    EXPECT_EQ(Bindings::Key(Action::Fire), KeyCode::F);
    EXPECT_EQ(Bindings::Key(Action::Reload), KeyCode::None);
    EXPECT_EQ(Bindings::ActionOfKey(KeyCode::R), Action::Count);
    // The same on the pad: pause takes "a" from roll, roll gets "start".
    ASSERT_TRUE(Bindings::BindPad(Action::Pause, "a"));
    EXPECT_EQ(Bindings::Pad(Action::Pause), "a");
    EXPECT_EQ(Bindings::Pad(Action::Roll), "start");
    ASSERT_TRUE(Bindings::BindPad(Action::Weapon1, "triggerleft"));
    ASSERT_TRUE(Bindings::BindPad(Action::Fire, "triggerleft"));
    EXPECT_EQ(Bindings::Pad(Action::Weapon1), "triggerright");  // fire's old control
    // Binding an action to what it already holds changes nothing.
    ASSERT_TRUE(Bindings::BindKey(Action::Fire, KeyCode::F));
    EXPECT_EQ(Bindings::Key(Action::Fire), KeyCode::F);
}

TEST_F(BindingsTest, EscapeBackAndGuideCannotBeBound) {
    EXPECT_FALSE(Bindings::BindKey(Action::Roll, KeyCode::Escape));
    EXPECT_FALSE(Bindings::BindKey(Action::Roll, KeyCode::None));
    for (const char* control : {"back", "guide", "leftx", "nonsense", ""}) {
        SCOPED_TRACE(control);
        EXPECT_FALSE(Bindings::BindPad(Action::Roll, control));
    }
    EXPECT_EQ(Bindings::Key(Action::Roll), KeyCode::Space);
    EXPECT_EQ(Bindings::Pad(Action::Roll), "a");
    // Every control the panel offers is bindable, the triggers among them.
    ASSERT_EQ(Bindings::PadControlCount(), 15);
    for (int c = 0; c < Bindings::PadControlCount(); ++c) EXPECT_TRUE(Bindings::CanBindPad(Bindings::PadControl(c)));
}

TEST_F(BindingsTest, HandEditedValuesReadAsDefaultsOrNone) {
    WriteSettings(R"({"bind.roll.key": "Escape", "bind.reload.key": "", "bind.fire.key": 7,
                      "bind.pause.key": "NoSuchKey", "bind.moveUp.key": "up",
                      "bind.roll.pad": "guide", "bind.reload.pad": "", "bind.fire.pad": "triggerleft"})");
    EXPECT_EQ(Bindings::Key(Action::Roll), KeyCode::Space);
    EXPECT_EQ(Bindings::Key(Action::Reload), KeyCode::None);  // cleared on purpose
    EXPECT_EQ(Bindings::Key(Action::Fire), KeyCode::None);    // not a text: the default (none)
    EXPECT_EQ(Bindings::Key(Action::Pause), KeyCode::Tab);
    EXPECT_EQ(Bindings::Key(Action::MoveUp), KeyCode::W);  // "up" is no key name (SDL says "Up")
    EXPECT_EQ(Bindings::Pad(Action::Roll), "a");
    EXPECT_EQ(Bindings::Pad(Action::Reload), "");
    EXPECT_EQ(Bindings::Pad(Action::Fire), "triggerleft");
}

TEST_F(BindingsTest, StoredBindingsSurviveAReloadAndResetRestoresTheDefaults) {
    ASSERT_TRUE(Bindings::BindKey(Action::Roll, KeyCode::LeftShift));
    ASSERT_TRUE(Bindings::BindPad(Action::Reload, "y"));
    ASSERT_TRUE(Settings::Save());
    Settings::Reload();
    EXPECT_EQ(Bindings::Key(Action::Roll), KeyCode::LeftShift);
    EXPECT_EQ(Bindings::Pad(Action::Reload), "y");

    Bindings::ResetToDefaults();
    ASSERT_TRUE(Settings::Save());
    Settings::Reload();
    for (int a = 0; a < PlayerSettings::ACTION_COUNT; ++a) {
        auto action = static_cast<Action>(a);
        SCOPED_TRACE(Bindings::Name(action));
        EXPECT_EQ(Bindings::Key(action), Bindings::DefaultKey(action));
        EXPECT_EQ(Bindings::Pad(action), Bindings::DefaultPad(action));
        EXPECT_FALSE(Settings::HasKey(Bindings::KeySetting(action)));
    }
}

}  // namespace
