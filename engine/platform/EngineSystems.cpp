/*
 * Passes the screen size from the options to Screen when the engine is set up.
 */
#include "engine/platform/EngineSystems.h"

#include "engine/platform/Screen.h"

namespace Engine {

void InstallEngineSystems(Runtime& runtime, const EngineOptions& options) {
    (void)runtime;
    Screen::SetSize(options.screenWidth, options.screenHeight);
}

}  // namespace Engine
