/*
 * Makes the encounter components known to the component registry and ties names to the members
 * that scene data may set. The enum name tables come first, then one function registers the types
 * with their fields. Its last step registers the shield transformers as shot targets, behind a
 * flag that lets it happen once per program run, while the component registrations repeat on each
 * call.
 */
#include "game/encounters/EncountersComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/encounters/BattleSystem.h"
#include "game/encounters/BossBattle.h"
#include "game/encounters/CaptureOnTriggerEnter2D.h"
#include "game/encounters/DissolveAnimate.h"
#include "game/encounters/DoorAnims.h"
#include "game/encounters/DoorOpenTrigger.h"
#include "game/encounters/DoorStartState.h"
#include "game/encounters/EnableLights.h"
#include "game/encounters/EnemySpawn.h"
#include "game/encounters/Key.h"
#include "game/encounters/KeyHolder.h"
#include "game/encounters/PlayerFall.h"
#include "game/encounters/ShieldField.h"
#include "game/encounters/ShieldFieldTransformer.h"
#include "game/encounters/UI_KeyHolder.h"

// A specialisation has to be declared before the first use that would instantiate the general
// template, so both tables stand above the registrations of fields with these enum types.
template <>
struct Engine::EnumNames<DoorAnims::ColorName> {
    // Listed by enumerator value: Red is 0, Green 1, Blue 2. A colour added to the enum needs an
    // entry in the same position and a higher COUNT.
    static constexpr const char* const NAMES[] = {"Red", "Green", "Blue"};
    static constexpr int COUNT = 3;
};

template <>
struct Engine::EnumNames<Key::KeyType> {
    // Follows Key::KeyType, a separate enum from the door colours, so a change to one table does
    // not carry over to the other.
    static constexpr const char* const NAMES[] = {"Red", "Green", "Blue"};
    static constexpr int COUNT = 3;
};

void RegisterEncountersComponents() {
    using Engine::ComponentRegistry;
    ComponentRegistry::Register<CaptureOnTriggerEnter2D>();
    // No fields here: a door's open state and colour are private and get their starting values
    // through DoorStartState below.
    ComponentRegistry::Register<DoorAnims>();
    ComponentRegistry::Register<DoorOpenTrigger>()
        .Field("captureOnTriggerEnter2D", &DoorOpenTrigger::captureOnTriggerEnter2D)
        .Field("doorAnims", &DoorOpenTrigger::doorAnims);
    ComponentRegistry::Register<DoorStartState>()
        .Field("startOpen", &DoorStartState::startOpen)
        .Field("doorColor", &DoorStartState::doorColor);
    ComponentRegistry::Register<Key>().Field("keyType", &Key::keyType);
    ComponentRegistry::Register<KeyDoor>().Field("keyType", &KeyDoor::keyType);
    ComponentRegistry::Register<KeyHolder>();
    ComponentRegistry::Register<UI_KeyHolder>()
        .Field("keyHolder", &UI_KeyHolder::keyHolder)
        .Field("keySprites", &UI_KeyHolder::keySprites);
    ComponentRegistry::Register<UI_Keys>().Field("keyHolder", &UI_Keys::keyHolder).Field("keySprites", &UI_Keys::keySprites);
    // lightIntensity is also the level the ramp starts from, so data can begin a light partly lit.
    ComponentRegistry::Register<EnableLights>()
        .Field("enableLightsTrigger", &EnableLights::enableLightsTrigger)
        .Field("targetLightIntensity", &EnableLights::targetLightIntensity)
        .Field("lightIntensitySpeed", &EnableLights::lightIntensitySpeed)
        .Field("lightIntensity", &EnableLights::lightIntensity)
        .Field("lights", &EnableLights::lights);
    ComponentRegistry::Register<EnemySpawn>();
    ComponentRegistry::Register<DissolveAnimate>();
    ComponentRegistry::Register<BattleSystem>()
        .Field("waveArray", &BattleSystem::waveArray)
        .Field("startBattleTrigger", &BattleSystem::startBattleTrigger)
        .Field("doorAnims", &BattleSystem::doorAnims);
    ComponentRegistry::Register<BossBattle>()
        .Field("enemyTurret", &BossBattle::enemyTurret)
        .Field("keyObject", &BossBattle::keyObject)
        .Field("entryDoorAnims", &BossBattle::entryDoorAnims)
        .Field("startBattleTrigger", &BossBattle::startBattleTrigger);
    ComponentRegistry::Register<PlayerFall>().Field("overlay", &PlayerFall::overlay).Field("flyingBody", &PlayerFall::flyingBody);
    ComponentRegistry::Register<ShieldFieldTransformer>();
    ComponentRegistry::Register<ShieldField>().Field("shieldFieldTransformerLinkArray", &ShieldField::shieldFieldTransformerLinkArray);

    // The shot registry lives as long as the program; registration may run once per engine set-up.
    static bool shotTargetRegistered = false;
    if (!shotTargetRegistered) {
        shotTargetRegistered = true;
        ShieldFieldTransformer::RegisterAsShotTarget();
    }
}
