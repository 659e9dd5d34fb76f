#pragma once
// Every engine and game component type, registered once per fuzz process: scene and template data
// name them.

#include "engine/setup/EngineSystems.h"
#include "game/registry/GameRegistry.h"

namespace FuzzRegistry {

inline void RegisterOnce() {
    static const bool registered = [] {
        Engine::RegisterEngineComponents();
        RegisterGameComponents();
        return true;
    }();
    (void)registered;
}

}  // namespace FuzzRegistry
