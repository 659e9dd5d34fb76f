/*
 * Hands Character_Base and CharacterAim_Base to the engine's component registry, which takes them
 * as template arguments.
 */
#include "game/animation/rigs/AnimationComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/animation/rigs/CharacterAim_Base.h"
#include "game/animation/rigs/Character_Base.h"

void RegisterAnimationComponents() {
    Engine::ComponentRegistry::Register<Character_Base>();
    Engine::ComponentRegistry::Register<CharacterAim_Base>();
}
