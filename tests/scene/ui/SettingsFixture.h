#pragma once
// The whole game headless over a fresh application data folder, with helpers that reach the settings
// screen's rows and the focus navigation.

#include <gtest/gtest.h>

#include <string>

#include "engine/input/KeyCode.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/FocusNavigator.h"
#include "game/ui/SettingsScreen.h"
#include "tests/scene/services/ScopedDataFolder.h"
#include "tests/support/GameSession.h"

namespace SettingsTest {

// The first object named `name` in the hierarchy under `root` (the root included); null when none.
Engine::SceneObject* FindUnder(Engine::SceneObject& root, const std::string& name);

class SettingsFixture : public ::testing::Test {
protected:
    // The open settings screen; null when none.
    SettingsScreen* Screen() const;
    // The control of type T on the row labelled by `labelKey` of the open screen.
    template <typename T>
    T* Control(const std::string& labelKey) const {
        Engine::SceneObject* row = Engine::SceneObject::Find(labelKey);
        if (row == nullptr) return nullptr;
        for (const char* name : {"Slider", "Switch", "Choice"})
            if (Engine::SceneObject* c = FindUnder(*row, name))
                if (T* typed = c->GetComponent<T>()) return typed;
        return nullptr;
    }
    // The text of the Text at "name/child/..." (each name the first of that name below the one before).
    std::string TextOf(const std::string& objectPath) const;
    Engine::FocusNavigator& Focus();
    void Tap(Engine::KeyCode key, int times = 1);

    TestSupport::ScopedDataFolder data;  // before the session, which applies the stored settings
    TestSupport::GameSession session;
};

}  // namespace SettingsTest
