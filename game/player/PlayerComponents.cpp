/*
 * Enters the player, weapon UI, pickup and camera components in the engine's registry, together
 * with the members that can be reached by name, and connects joysticks to the bindings. It is one
 * straight list: a new component of this group needs its own Register line, plus a Field call for
 * each member to be exposed.
 */
#include "game/player/PlayerComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/player/CameraFollow.h"
#include "game/player/CameraFov.h"
#include "game/player/CinematicBars.h"
#include "game/player/ParallaxBackground.h"
#include "game/player/Pickups.h"
#include "game/player/Player.h"
#include "game/player/PlayerActions.h"
#include "game/player/PlayerAim.h"
#include "game/player/PlayerDodgeRoll.h"
#include "game/player/PlayerMain.h"
#include "game/player/PlayerMelee.h"
#include "game/player/PlayerMovementHandler.h"
#include "game/player/PlayerSwapAimNormal.h"
#include "game/player/RebindingPanel.h"
#include "game/player/UI_Weapon.h"
#include "game/player/UI_WeaponBar.h"

void RegisterPlayerComponents() {
    using Engine::ComponentRegistry;
    using Quillfen::Components::CameraFollow;
    using Quillfen::Components::CameraFollowSetup;
    // Sets a shared input source rather than registering a type. Joysticks read the bound keys and
    // buttons only once this has run.
    PlayerActions::Install();
    ComponentRegistry::Register<PlayerMain>();
    ComponentRegistry::Register<Player>();
    // The string is the name the member is known by, separate from the C++ identifier. Renaming
    // the member leaves the string valid, while changing the string breaks data that uses the old
    // one.
    ComponentRegistry::Register<PlayerMovementHandler>().Field("_joystick", &PlayerMovementHandler::_joystick);
    ComponentRegistry::Register<PlayerDodgeRoll>();
    ComponentRegistry::Register<PlayerSwapAimNormal>();
    ComponentRegistry::Register<PlayerAim>();
    ComponentRegistry::Register<PlayerPunch>();
    ComponentRegistry::Register<PlayerSword>();
    ComponentRegistry::Register<RebindingPanel>();
    // The four markers hold no data, but the player tells them apart by type alone, so each one is
    // registered separately.
    ComponentRegistry::Register<PickupHealth>();
    ComponentRegistry::Register<PickupShotgun>();
    ComponentRegistry::Register<PickupRifle>();
    ComponentRegistry::Register<Star>();
    ComponentRegistry::Register<UI_Weapon>();
    ComponentRegistry::Register<UI_WeaponBar>();
    ComponentRegistry::Register<CameraFollow>().Field("myCamera", &CameraFollow::myCamera);
    ComponentRegistry::Register<CameraFollowSetup>()
        .Field("cameraFollow", &CameraFollowSetup::cameraFollow)
        .Field("followTransform", &CameraFollowSetup::followTransform)
        .Field("zoom", &CameraFollowSetup::zoom);
    // No fields are exposed, since the size and time of the bars come from the Show and Hide
    // calls.
    ComponentRegistry::Register<CinematicBars>();
    ComponentRegistry::Register<CameraFov>();
    // Only the three scene settings are exposed. The camera position and the texture sizes are
    // worked out in OnStart and stay private.
    ComponentRegistry::Register<ParallaxBackground>()
        .Field("parallaxEffectMultiplier", &ParallaxBackground::parallaxEffectMultiplier)
        .Field("infiniteHorizontal", &ParallaxBackground::infiniteHorizontal)
        .Field("infiniteVertical", &ParallaxBackground::infiniteVertical);
}
