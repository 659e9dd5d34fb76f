#include "game/flow/UI_Controls.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/GameHandler_Setup.h"
#include "game/kit/Button_UI.h"

Engine::Ref<UI_Controls> UI_Controls::instance;

void UI_Controls::OnCreate() {
    instance = this;
    // Cover exactly the area between the overlay's anchors.
    if (auto* rect = Owner().GetComponent<Engine::RectTransform>()) {
        rect->SetAnchoredPosition({0.0f, 0.0f});
        rect->SetSizeDelta({0.0f, 0.0f});
    }
    GetTransform().Find("continueBtn")->Owner().GetComponent<Quillfen::Utils::Button_UI>()->ClickFunc = [this] {
        Hide();
        GameHandler_Setup::Instance()->ResumeGame();
    };
}

void UI_Controls::OnStart() {
    Show();
    GameHandler_Setup::Instance()->PauseGame();
}

void UI_Controls::Show() { Owner().SetActive(true); }
void UI_Controls::Hide() { Owner().SetActive(false); }
