/*
 * Makes the kit's components known to the engine's component registry; Assets goes through its own
 * Register because it also binds its fields by name.
 */
#include "game/kit/KitComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/kit/Assets.h"
#include "game/kit/Button_UI.h"
#include "game/kit/Sound_Manager.h"
#include "game/kit/UpdateHook.h"

namespace Quillfen::Utils {

void RegisterKitComponents() {
    Engine::ComponentRegistry::Register<Button_UI>();
    Engine::ComponentRegistry::Register<UpdateHook>();
    Quillfen::Assets::Register();
    Engine::ComponentRegistry::Register<Sound_Manager::RoutineHost>();
}

}  // namespace Quillfen::Utils
