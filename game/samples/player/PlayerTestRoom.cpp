/*
 * Puts the player's weapon on the display at start and again on each weapon-changed event, through
 * a subscription held from OnStart to OnDestroy.
 */
#include "game/samples/player/PlayerTestRoom.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/kit/Sound_Manager.h"

void PlayerTestRoom::Register() {
    Engine::ComponentRegistry::Register<PlayerTestRoom>()
        .Field("uiWeapon", &PlayerTestRoom::uiWeapon)
        .Field("player", &PlayerTestRoom::player);
}

void PlayerTestRoom::OnStart() {
    Sound_Manager::Init();
    Player* p = player.Get();
    if (p == nullptr) return;
    subscription = p->OnWeaponChanged.Subscribe([this](const void*, const Engine::EventArgs&) { ShowWeapon(); });
    // The event reports changes only, so a weapon the player already holds has to be shown once
    // here.
    ShowWeapon();
}

void PlayerTestRoom::OnDestroy() {
    if (Player* p = player.Get()) p->OnWeaponChanged.Unsubscribe(subscription);
}

void PlayerTestRoom::ShowWeapon() {
    Player* p = player.Get();
    UI_Weapon* display = uiWeapon.Get();
    if (p != nullptr && display != nullptr && p->GetWeapon() != nullptr) display->SetWeapon(*p->GetWeapon());
}
