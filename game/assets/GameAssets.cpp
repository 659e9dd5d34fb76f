/*
 * Hands out the one shared copy of the asset registry and names the fields that scene data may
 * fill. i() answers from the reference _i and, when that is empty, loads the template,
 * instantiates it and remembers the component found on the copy. Register() ties each field name
 * to the member that receives its value.
 */
#include "game/assets/GameAssets.h"

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"

Engine::Ref<GameAssets> GameAssets::_i;

// Null comes back when the template fails to load, when no copy can be made or when the copy
// carries no GameAssets, so callers test the result. A failure is not remembered: _i stays empty
// and the next call tries the load again.
GameAssets* GameAssets::i() {
    if (!_i) {
        // A missing template is not guarded: every later use fails.
        std::string error;
        Engine::TemplateRef registry = Engine::ObjectTemplate::Load("GameAssets", &error);
        if (!registry) {
            Engine::Log::Error("GameAssets: " + error);
            return nullptr;
        }
        Engine::SceneObject* copy = registry->Instantiate(Engine::Vector3{});
        _i = copy != nullptr ? copy->GetComponent<GameAssets>() : nullptr;
    }
    return _i.Get();
}

void GameAssets::Register() {
    // The names are plain strings, so the compiler checks the member pointer but not the spelling
    // beside it. A new field that scene data should set needs its own entry here, under the name
    // used in that data.
    Engine::ComponentRegistry::Register<GameAssets>()
        .Field("ignoreRaycastLayer", &GameAssets::ignoreRaycastLayer)
        .Field("playerLayer", &GameAssets::playerLayer)
        .Field("enemyLayer", &GameAssets::enemyLayer)
        .Field("wallLayer", &GameAssets::wallLayer)
        .Field("shieldLayer", &GameAssets::shieldLayer)
        .Field("s_ShieldTransformerDestroyed", &GameAssets::s_ShieldTransformerDestroyed)
        .Field("s_PistolIcon", &GameAssets::s_PistolIcon)
        .Field("s_ShotgunIcon", &GameAssets::s_ShotgunIcon)
        .Field("s_RifleIcon", &GameAssets::s_RifleIcon)
        .Field("pfSwordSlash", &GameAssets::pfSwordSlash)
        .Field("pfEnemy", &GameAssets::pfEnemy)
        .Field("pfEnemyCharger", &GameAssets::pfEnemyCharger)
        .Field("pfEnemyArcher", &GameAssets::pfEnemyArcher)
        .Field("pfEnemyFlyingBody", &GameAssets::pfEnemyFlyingBody)
        .Field("pfEnemyShuriken", &GameAssets::pfEnemyShuriken)
        .Field("pfEnemyTurret", &GameAssets::pfEnemyTurret)
        .Field("pfImpactEffect", &GameAssets::pfImpactEffect)
        .Field("pfDamagePopup", &GameAssets::pfDamagePopup)
        .Field("pfPickupHealth", &GameAssets::pfPickupHealth)
        .Field("m_WeaponTracer", &GameAssets::m_WeaponTracer)
        .Field("m_MarineSpriteSheet", &GameAssets::m_MarineSpriteSheet)
        .Field("m_DoorRed", &GameAssets::m_DoorRed)
        .Field("m_DoorGreen", &GameAssets::m_DoorGreen)
        .Field("m_DoorBlue", &GameAssets::m_DoorBlue)
        .Field("m_DoorKeyHoleRed", &GameAssets::m_DoorKeyHoleRed)
        .Field("m_DoorKeyHoleGreen", &GameAssets::m_DoorKeyHoleGreen)
        .Field("m_DoorKeyHoleBlue", &GameAssets::m_DoorKeyHoleBlue)
        .Field("m_LineEmissionRed", &GameAssets::m_LineEmissionRed)
        .Field("m_LineEmissionYellow", &GameAssets::m_LineEmissionYellow)
        .Field("m_SpritesDefault", &GameAssets::m_SpritesDefault)
        .Field("m_PlayerWinOutline", &GameAssets::m_PlayerWinOutline);
}
