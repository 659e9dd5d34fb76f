/*
 * Loads a small scene from the source tree, found through ROLLFIRE_SOURCE, and drives the player
 * in it. Open must come first, then Continue, which ends the overlay's pause; only then do
 * Teleport and StepOnto act on a running game.
 */
#include "tests/scene/encounters/EncountersFixture.h"

#include <cstdlib>

#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UiSystem.h"
#include "game/player/PlayerMain.h"

void EncounterScene::Open(const std::string& name) {
    const char* source = std::getenv("ROLLFIRE_SOURCE");
    ASSERT_NE(source, nullptr) << "ROLLFIRE_SOURCE names the source tree";
    std::string error;
    ASSERT_TRUE(Engine::SceneManager::LoadSceneFileNow(std::string(source) + "/tests/scene/encounters/fixtures/" + name + ".json", error))
        << error;
    Script(R"({"events": []})");
    // The creation frame, then the first frame (the controls overlay shows itself and pauses).
    Run(2);
}

void EncounterScene::Script(const std::string& eventsJson) {
    TestSupport::ScriptedScene::Script(eventsJson);
    // A fatal failure in the base call returns only from that call, so it is checked here before
    // the script is handed on.
    if (HasFatalFailure()) return;
    if (auto* ui = session.GetRuntime().FindSystem<Engine::UiSystem>()) ui->ConnectInputScript(script);
}

void EncounterScene::Continue() {
    ASSERT_TRUE(session.Click("continueBtn"));
    ASSERT_EQ(Engine::Time::TimeScale(), 1.0f) << "continueBtn resumed the game";
}

void EncounterScene::Teleport(float x, float y) {
    P().Owner().GetComponent<PlayerMain>()->GetPlayerRigidbody2D()->SetPosition({x, y});
}

bool EncounterScene::StepOnto(const std::string& objectName) {
    Engine::SceneObject* target = Engine::SceneObject::Find(objectName);
    if (target == nullptr) return false;
    Engine::Vector3 at = target->GetTransform().Position();
    Teleport(at.x, at.y);
    // Teleport only places the body; the contact is reported by the frames that follow.
    Run(2);
    return true;
}
