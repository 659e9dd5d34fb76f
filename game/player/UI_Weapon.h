#pragma once
// The current weapon's icon (child "weaponImage") and ammunition "count/magazine" (child
// "ammoText": white, red when empty).

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class Weapon;

class UI_Weapon : public Engine::Component {
    ROLLFIRE_COMPONENT(UI_Weapon)
public:
    void OnCreate() override;
    void OnDestroy() override;
    void SetWeapon(Weapon& weapon);
    Weapon* GetShownWeapon() const { return weapon; }

private:
    void UpdateText();
    void Unsubscribe();

    Engine::Ref<Engine::Image> weaponImage;
    Engine::Ref<Engine::Text> ammoText;
    Weapon* weapon = nullptr;
    Engine::SubscriptionId subscription = 0;
};
