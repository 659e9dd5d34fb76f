/*
 * Gives the Button_UI on the same object a click handler that passes the press on to the linked
 * Puuo. The target and the action are read at the click, not at creation, so both may be set after
 * this component is made.
 */
#include "game/flow/PuuoButton.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "game/flow/UI_Controls.h"
#include "game/kit/Button_UI.h"

void PuuoButton::OnCreate() {
    auto* button = Owner().GetComponent<Quillfen::Utils::Button_UI>();
    if (button == nullptr) {
        Engine::Log::Error("PuuoButton on '" + Owner().Path() + "' needs a Button_UI beside it");
        return;
    }
    button->ClickFunc = [this] {
        Puuo* target = puuo.Get();
        // A button whose target is unset or gone does nothing.
        if (target == nullptr) return;
        switch (action) {
            case Action::Restart: target->showResart(); break;
            case Action::Pause:
                target->showPause();
                // The overlay carries the way back ("continueBtn").
                if (UI_Controls* overlay = UI_Controls::Instance()) overlay->Show();
                break;
            case Action::Resume: target->Resume(); break;
        }
    };
}
