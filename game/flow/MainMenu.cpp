/*
 * Wires the menu's buttons at creation, each found by name and skipped when the menu lacks it.
 * Both ways into the game use the same loader call and differ in what they do to the checkpoint
 * first.
 */
#include "game/flow/MainMenu.h"

#include "engine/platform/Browser.h"
#include "engine/scene/SceneObject.h"
#include "game/flow/Checkpoint.h"
#include "game/flow/GameConfig.h"
#include "game/flow/Loader.h"
#include "game/kit/Button_UI.h"

void MainMenu::OnCreate() {
    if (auto* play = Quillfen::Utils::Button_UI::FindChild(GetTransform(), "playBtn"))
        play->ClickFunc = [] {
            Checkpoint::Clear();  // a new game
            Loader::Load(Loader::Scene::GameScene);
        };
    // "Continue" shows only while there is a checkpoint to take up.
    if (auto* resume = Quillfen::Utils::Button_UI::FindChild(GetTransform(), "continueBtn")) {
        resume->Owner().SetActive(Checkpoint::Exists());
        resume->ClickFunc = [] {
            // Set before the load, because LevelCheckpoint looks for the request on the level's
            // first working frame.
            Checkpoint::RequestResume();
            Loader::Load(Loader::Scene::GameScene);
        };
    }
    if (auto* website = Quillfen::Utils::Button_UI::FindChild(GetTransform(), "websiteBtn"))
        website->ClickFunc = [] { Engine::Browser::OpenUrl(GameConfig::WebsiteUrl()); };
}
