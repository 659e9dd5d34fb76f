/*
 * Gathers the registration of the game's component types behind one function, covering the game
 * modules as well as the sample scenes. Each call goes either to a helper that registers a group
 * or to a single type's own static Register. The function has no guard against being called twice
 * and returns no result.
 */
#include "game/registry/GameRegistry.h"

#include "game/animation/rigs/AnimationComponents.h"
#include "game/effects/EffectsComponents.h"
#include "game/encounters/EncountersComponents.h"
#include "game/enemies/EnemyComponents.h"
#include "game/flow/FlowComponents.h"
#include "game/assets/GameAssets.h"
#include "game/kit/KitComponents.h"
#include "game/level/LevelComponents.h"
#include "game/player/PlayerComponents.h"
#include "game/samples/abilities/HotkeyAbilityBarDemo.h"
#include "game/samples/animation/AnimationShowcase.h"
#include "game/samples/demos2/Demos2Components.h"
#include "game/samples/effects/EffectsShowcase.h"
#include "game/samples/hitcounter/HitCounterDemo.h"
#include "game/samples/inventory/InventoryDemo.h"
#include "game/samples/launcher/SampleComponents.h"
#include "game/samples/player/PlayerTestRoom.h"
#include "game/samples/portrait/CharacterPortraitDemo.h"
#include "game/samples/windows/TooltipsWindowsDemo.h"
#include "game/samples/workers/WorkerTaskQueueDemo.h"
#include "game/services/ServicesComponents.h"
#include "game/ui/GameUiComponents.h"

// A new component type has to be reached from here, through its group's helper or a line of its
// own, before scene data can use it by way of this function. Explicit calls also fix the order,
// which static initialisers in separate source files would not.
void RegisterGameComponents() {
    Quillfen::Utils::RegisterKitComponents();
    RegisterFlowComponents();
    GameAssets::Register();
    RegisterAnimationComponents();
    RegisterEffectsComponents();
    RegisterEffectsSampleComponents();
    AnimationShowcase::Register();
    Samples::RegisterSampleComponents();
    RegisterPlayerComponents();
    RegisterEnemyComponents();
    RegisterEncountersComponents();
    PlayerTestRoom::Register();
    RegisterLevelComponents();
    RegisterServicesComponents();
    RegisterGameUiComponents();
    Samples::RegisterDemos2Components();
    // These demos are registered one by one, so adding another needs both its include and its own
    // line here.
    KitDemos::TooltipsWindowsDemo::Register();
    KitDemos::HitCounterDemo::Register();
    KitDemos::HotkeyAbilityBarDemo::Register();
    KitDemos::InventoryDemo::Register();
    KitDemos::WorkerTaskQueueDemo::Register();
    KitDemos::CharacterPortraitDemo::Register();
}
