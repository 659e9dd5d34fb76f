#include "game/kit/Button_UI.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"

namespace Quillfen::Utils {

void Button_UI::OnCreate() {
    if (auto* button = Owner().GetComponent<Engine::Button>())
        button->onClick.Subscribe([this](const void*, const Engine::EventArgs&) { OnClick(); });
}

}  // namespace Quillfen::Utils
