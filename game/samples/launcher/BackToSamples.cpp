/*
 * Gives a sample scene its way back to the launcher, and lets a button open a scene named in its
 * scene data. Both components end in SceneManager::LoadScene: BackToSamples through the static
 * Open, shared by its button and the Escape key, and LoadSceneOnClick through the click handler it
 * puts on the Button_UI of its own object.
 */
#include "game/samples/launcher/BackToSamples.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/kit/Button_UI.h"
#include "game/samples/common/DebugButton.h"

namespace Samples {

void BackToSamples::Register() { Engine::ComponentRegistry::Register<BackToSamples>(); }

void BackToSamples::Open() { Engine::SceneManager::LoadScene(LAUNCHER_SCENE); }

void BackToSamples::OnCreate() {
    Engine::SceneObject* canvasObject = Engine::SceneObject::Create("BackCanvas", &GetTransform());
    canvasObject->AddComponent<Engine::RectTransform>();
    auto* canvas = canvasObject->AddComponent<Engine::Canvas>();
    canvas->renderMode = Engine::CanvasRenderMode::ScreenSpaceOverlay;
    canvas->uiScaleMode = Engine::CanvasScaleMode::ScaleWithScreenSize;
    canvas->referenceResolution = {1920, 1080};
    canvas->matchWidthOrHeight = 0.5f;
    canvas->sortingOrder = 1000;  // over the sample's own screens
    // Small and high in the corner, clear of anything kept 100 pixels inside the screen's border; dark,
    // like the game's own HUD, so it stays out of the way of the sample.
    DebugButtonLook look;
    look.size = {170, 52};
    look.fontSize = 26;
    look.sprite = "Samples/SamplesUI#BackButton";
    look.textColor = Engine::Color::FromBytes(0xCB, 0xF3, 0xF0);
    // Open is static, so the handler captures nothing and does not depend on this component.
    CreateDebugButton(canvasObject->GetTransform(), {100, -36}, "Samples", [] { Open(); }, look);
}

void BackToSamples::OnUpdate() {
    if (Engine::Input::GetKeyDown(Engine::KeyCode::Escape)) Open();
}

void LoadSceneOnClick::Register() {
    Engine::ComponentRegistry::Register<LoadSceneOnClick>().Field("scene", &LoadSceneOnClick::scene);
}

void LoadSceneOnClick::OnCreate() {
    // The Button_UI must already be on the same object when this runs; without one the error is
    // logged and no handler is set.
    auto* kit = Owner().GetComponent<Quillfen::Utils::Button_UI>();
    if (kit == nullptr) {
        Engine::Log::Error("LoadSceneOnClick on " + Owner().Path() + ": no Button_UI beside it");
        return;
    }
    // The handler keeps its own copy of the name, so changing `scene` after creation does not
    // change where the click leads.
    std::string target = scene;
    kit->ClickFunc = [target] { Engine::SceneManager::LoadScene(target); };
}

}  // namespace Samples
