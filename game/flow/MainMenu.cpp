#include "game/flow/MainMenu.h"

#include "engine/platform/Browser.h"
#include "engine/scene/SceneObject.h"
#include "game/flow/GameConfig.h"
#include "game/flow/Loader.h"
#include "game/kit/Button_UI.h"

void MainMenu::OnCreate() {
    using Quillfen::Utils::Button_UI;
    GetTransform().Find("playBtn")->Owner().GetComponent<Button_UI>()->ClickFunc = [] { Loader::Load(Loader::Scene::GameScene); };
    GetTransform().Find("websiteBtn")->Owner().GetComponent<Button_UI>()->ClickFunc = [] {
        Engine::Browser::OpenUrl(GameConfig::WebsiteUrl());
    };
}
