/*
 * Turns pickup events from the player into visible icons on the weapon bar. OnStart subscribes,
 * and OnDestroy unsubscribes through the same player reference, because the handler captures this
 * and would otherwise be called on a destroyed component.
 */
#include "game/player/UI_WeaponBar.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "game/player/Player.h"

void UI_WeaponBar::OnStart() {
    player = Player::Instance();
    if (Player* p = player.Get())
        subscription = p->OnPickedUpWeapon.Subscribe(
            [this](const void*, const Weapon::WeaponType& type) { OnPickedUpWeapon(type); });
}

void UI_WeaponBar::OnDestroy() {
    if (Player* p = player.Get()) p->OnPickedUpWeapon.Unsubscribe(subscription);
}

void UI_WeaponBar::OnPickedUpWeapon(Weapon::WeaponType type) {
    // Picking up any other weapon type changes nothing on the bar.
    if (type == Weapon::WeaponType::Rifle) Reveal("rifle");
    else if (type == Weapon::WeaponType::Shotgun) Reveal("shotgun");
}

void UI_WeaponBar::Reveal(const char* child) {
    Engine::Transform* t = GetTransform().Find(child);
    if (t == nullptr) return;
    if (auto* group = t->Owner().GetComponent<Engine::CanvasGroup>()) group->alpha = 1.0f;
}
