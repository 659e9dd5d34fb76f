#pragma once
// Which weapons were collected: the canvas groups of the children "shotgun" and "rifle" become
// fully opaque when the player picks that weapon up (and stay so).

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/player/Weapon.h"

class Player;

class UI_WeaponBar : public Engine::Component {
    ROLLFIRE_COMPONENT(UI_WeaponBar)
public:
    void OnStart() override;
    void OnDestroy() override;

private:
    void OnPickedUpWeapon(Weapon::WeaponType type);
    void Reveal(const char* child);

    Engine::Ref<Player> player;
    Engine::SubscriptionId subscription = 0;
};
