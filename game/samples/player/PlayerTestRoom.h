#pragma once
// The "PlayerTestRoom" sample: starts the sound service and keeps the weapon display on the
// player's current weapon (the level bootstrap's job in the full game).

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/player/Player.h"
#include "game/player/UI_Weapon.h"

class PlayerTestRoom : public Engine::Component {
    ROLLFIRE_COMPONENT(PlayerTestRoom)
public:
    static void Register();
    void OnStart() override;
    void OnDestroy() override;

    Engine::Ref<UI_Weapon> uiWeapon;
    Engine::Ref<Player> player;

private:
    void ShowWeapon();
    Engine::SubscriptionId subscription = 0;
};
