/*
 * Makes the flow components known to the registry and ties field names to the members that scene
 * data may fill. RegisterFlowComponents is the single entry point, and the enum names above it
 * serve the PuuoButton action field.
 */
#include "game/flow/FlowComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/flow/GameHandler_Level.h"
#include "game/flow/GameHandler_Setup.h"
#include "game/flow/LevelCheckpoint.h"
#include "game/flow/Loader.h"
#include "game/flow/LoaderCallback.h"
#include "game/flow/LoadingProgressBar.h"
#include "game/flow/MainMenu.h"
#include "game/flow/Puuo.h"
#include "game/flow/PuuoButton.h"
#include "game/flow/SceneMusic.h"
#include "game/flow/UI_Controls.h"

// A specialization must be declared before the first use that would instantiate it, so this stays
// above the registration of PuuoButton. COUNT has to be changed together with the list.
template <>
struct Engine::EnumNames<PuuoButton::Action> {
    static constexpr const char* const NAMES[] = {"Restart", "Pause", "Resume"};
    static constexpr int COUNT = 3;
};

void RegisterFlowComponents() {
    using Engine::ComponentRegistry;
    ComponentRegistry::Register<Loader::LoadingHost>();
    ComponentRegistry::Register<LoaderCallback>().Field("isFirstUpdate", &LoaderCallback::isFirstUpdate);
    ComponentRegistry::Register<LoadingProgressBar>();
    ComponentRegistry::Register<MainMenu>();
    ComponentRegistry::Register<SceneMusic>().Field("clip", &SceneMusic::clip);
    ComponentRegistry::Register<UI_Controls>();
    ComponentRegistry::Register<Puuo>();
    // Each string is the name scene data uses for the member beside it; renaming one without
    // changing the data breaks that link.
    ComponentRegistry::Register<GameHandler_Setup>()
        .Field("cameraFollow", &GameHandler_Setup::cameraFollow)
        .Field("followTransform", &GameHandler_Setup::followTransform)
        .Field("cameraPositionWithMouse", &GameHandler_Setup::cameraPositionWithMouse)
        .Field("uiWeapon", &GameHandler_Setup::uiWeapon)
        .Field("player", &GameHandler_Setup::player)
        .Field("doorAnims", &GameHandler_Setup::doorAnims);
    ComponentRegistry::Register<GameHandler_Level>().Field("entranceDoorAnims", &GameHandler_Level::entranceDoorAnims);
    ComponentRegistry::Register<LevelCheckpoint>();
    ComponentRegistry::Register<PuuoButton>().Field("puuo", &PuuoButton::puuo).Field("action", &PuuoButton::action);
}
