#include "game/flow/GameHandler_Setup.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/flow/UI_Controls.h"

Engine::Ref<GameHandler_Setup> GameHandler_Setup::instance;

void GameHandler_Setup::OnCreate() { instance = this; }

void GameHandler_Setup::OnUpdate() {
    using Engine::Input;
    using Engine::KeyCode;
    if (Input::GetKeyDown(KeyCode::Escape) || Input::GetKeyDown(KeyCode::Tab)) {
        PauseGame();
        if (UI_Controls* overlay = UI_Controls::Instance()) overlay->Show();
    }
}

void GameHandler_Setup::PauseGame() {
    Engine::Time::SetTimeScale(0.0f);
    Engine::Log::Info("Game paused");
}

void GameHandler_Setup::ResumeGame() {
    Engine::Time::SetTimeScale(1.0f);
    Engine::Log::Info("Game resumed");
}
