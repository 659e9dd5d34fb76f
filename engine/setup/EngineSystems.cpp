/*
 * Sets up the engine in two independent steps: adding the systems to a runtime and registering the
 * component types. Screen size, safe area and headless mode are applied before any system is
 * added, so the values are in place when the systems are built.
 */
#include "engine/setup/EngineSystems.h"

#include "engine/audio/AudioComponents.h"
#include "engine/audio/AudioSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/Browser.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderSystem.h"
#include "engine/tilemap/TileMap.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiSystem.h"

namespace Engine {

void InstallEngineSystems(Runtime& runtime, const EngineOptions& options) {
    Screen::SetSize(options.screenWidth, options.screenHeight);
    Screen::SetSafeAreaInsets(options.safeArea);
    Browser::SetHeadless(options.headless);
    runtime.AddSystem<PhysicsSystem>();
    InstallRenderSystem(runtime, options);
    // Must follow InstallRenderSystem, because the UI system is handed the render system found in
    // the runtime.
    runtime.AddSystem<UiSystem>(runtime.FindSystem<RenderSystem>());
    InstallAudioSystem(runtime, options);
}

void RegisterEngineComponents() {
    RegisterPhysicsComponents();
    RegisterRenderComponents();
    RegisterUiComponents();
    RegisterAudioComponents();
    RegisterTileMapComponents();
}

}  // namespace Engine
