#pragma once
// Installs every engine system (physics, rendering, audio, UI input routing) into a runtime, in the
// order the frame loop should step them.

#include "engine/platform/EngineOptions.h"
#include "engine/scene/Runtime.h"

namespace Engine {

void InstallEngineSystems(Runtime& runtime, const EngineOptions& options);
// Registers the engine's own components (colliders, renderers, UI, audio) for scene data.
void RegisterEngineComponents();

}  // namespace Engine
