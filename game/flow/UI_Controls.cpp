/*
 * Puts the controls overlay over the level at its start and pauses the game; the continue button
 * hides it and resumes. `instance` lets other code, such as PuuoButton, bring the overlay back
 * later. Show and Hide only switch the object on and off, so a caller has to pause or resume
 * separately.
 */
#include "game/flow/UI_Controls.h"

#include "engine/core/Log.h"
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
    if (auto* continueButton = Quillfen::Utils::Button_UI::FindChild(GetTransform(), "continueBtn")) {
        continueButton->ClickFunc = [this] {
            Hide();
            if (GameHandler_Setup* setup = GameHandler_Setup::Instance()) setup->ResumeGame();
        };
    }
}

void UI_Controls::OnStart() {
    Show();
    if (GameHandler_Setup* setup = GameHandler_Setup::Instance()) setup->PauseGame();
    else Engine::Log::Error("UI_Controls: the level has no GameHandler_Setup to pause");
}

void UI_Controls::Show() { Owner().SetActive(true); }
void UI_Controls::Hide() { Owner().SetActive(false); }
