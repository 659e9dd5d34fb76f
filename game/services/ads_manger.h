#pragma once
// The main menu's ads: on its first frame it initialises the ads and asks for a standard banner at
// the bottom; while the player has not answered the consent question it shows that question first.
// Also offers show_ads' operations.

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/services/show_ads.h"

class ads_manger : public show_ads {
    ROLLFIRE_COMPONENT(ads_manger)
public:
    void OnStart() override;

private:
    Engine::Ref<Engine::SceneObject> prompt;
};
