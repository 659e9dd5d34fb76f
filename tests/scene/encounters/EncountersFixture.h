#pragma once
// Small encounter scenes of tests/scene/encounters/fixtures, headless, through the real input path.

#include <string>

#include "engine/scene/SceneObject.h"
#include "game/player/Player.h"
#include "tests/support/ScriptedScene.h"

class EncounterScene : public TestSupport::ScriptedScene {
protected:
    // Loads fixtures/<name>.json and runs its creation frame and first frame.
    void Open(const std::string& name);

    // Replaces the input script (as ScriptedScene does) and hands it to the UI for its pointer events.
    void Script(const std::string& eventsJson);
    // Runs whole frames for about `seconds` of unscaled time.
    void RunSeconds(float seconds) { Run(static_cast<int>(seconds / DT + 0.5f)); }
    // Presses "continueBtn" of the controls overlay (two frames).
    void Continue();
    // Puts the player at a point now (body and transform).
    void Teleport(float x, float y);
    // Puts the player on the named object and runs two frames; false when there is no such object.
    bool StepOnto(const std::string& objectName);

    template <typename T>
    static T* Find(const std::string& path) {
        Engine::SceneObject* o = Engine::SceneObject::Find(path);
        return o != nullptr ? o->GetComponent<T>() : nullptr;
    }

    Player& P() const { return *Player::Instance(); }
};
