#include "game/flow/MainMenu.h"

#include "engine/platform/Browser.h"
#include "game/flow/GameConfig.h"
#include "game/flow/Loader.h"
#include "game/kit/Button_UI.h"

void MainMenu::OnCreate() {
    if (auto* play = Quillfen::Utils::Button_UI::FindChild(GetTransform(), "playBtn"))
        play->ClickFunc = [] { Loader::Load(Loader::Scene::GameScene); };
    if (auto* website = Quillfen::Utils::Button_UI::FindChild(GetTransform(), "websiteBtn"))
        website->ClickFunc = [] { Engine::Browser::OpenUrl(GameConfig::WebsiteUrl()); };
}
