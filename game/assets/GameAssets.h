#pragma once
// The registry of shared assets the level designer prepares: physics layer numbers, sprites, object
// templates and materials. It is the object template "GameAssets"; GameAssets::i() instantiates one
// copy per scene on first use. The nested holders give typed access to animations and animation
// types by name, bound once on first use.

#include <memory>

#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Ref.h"
#include "game/animation/UnitAnim.h"
#include "game/animation/UnitAnimType.h"

class GameAssets : public Engine::Component {
    ROLLFIRE_COMPONENT(GameAssets)
public:
    // The live copy of the current scene, loaded from the template "GameAssets" when there is none.
    static GameAssets* i();
    // Binds the fields scene data may set.
    static void Register();

    struct UnitAnimEnum;
    struct UnitAnimTypeEnum;

    int ignoreRaycastLayer = 0;
    int playerLayer = 0;
    int enemyLayer = 0;
    int wallLayer = 0;
    int shieldLayer = 0;

    Engine::SpriteRef s_ShieldTransformerDestroyed;
    Engine::SpriteRef s_PistolIcon;
    Engine::SpriteRef s_ShotgunIcon;
    Engine::SpriteRef s_RifleIcon;

    Engine::TemplateRef pfSwordSlash;
    Engine::TemplateRef pfEnemy;
    Engine::TemplateRef pfEnemyCharger;
    Engine::TemplateRef pfEnemyArcher;
    Engine::TemplateRef pfEnemyFlyingBody;
    Engine::TemplateRef pfEnemyShuriken;
    // The boss turret (placed in the boss arena, not created by kind).
    Engine::TemplateRef pfEnemyTurret;
    Engine::TemplateRef pfImpactEffect;
    Engine::TemplateRef pfDamagePopup;
    Engine::TemplateRef pfPickupHealth;

    Engine::MaterialRef m_WeaponTracer;
    Engine::MaterialRef m_MarineSpriteSheet;
    Engine::MaterialRef m_DoorRed;
    Engine::MaterialRef m_DoorGreen;
    Engine::MaterialRef m_DoorBlue;
    Engine::MaterialRef m_DoorKeyHoleRed;
    Engine::MaterialRef m_DoorKeyHoleGreen;
    Engine::MaterialRef m_DoorKeyHoleBlue;
    Engine::MaterialRef m_LineEmissionRed;
    Engine::MaterialRef m_LineEmissionYellow;
    Engine::MaterialRef m_SpritesDefault;
    Engine::MaterialRef m_PlayerWinOutline;

private:
    static Engine::Ref<GameAssets> _i;
};
