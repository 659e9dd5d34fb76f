/*
 * Shows the sprite and ammunition of one weapon at a time. SetWeapon moves the subscription to the
 * new weapon, whose change events then rewrite the text through UpdateText.
 */
#include "game/player/UI_Weapon.h"

#include <string>

#include "engine/scene/SceneObject.h"
#include "game/player/Weapon.h"

void UI_Weapon::OnCreate() {
    if (Engine::Transform* image = GetTransform().Find("weaponImage")) weaponImage = image->Owner().GetComponent<Engine::Image>();
    if (Engine::Transform* text = GetTransform().Find("ammoText")) ammoText = text->Owner().GetComponent<Engine::Text>();
}

void UI_Weapon::OnDestroy() { Unsubscribe(); }

// Only the weapon last shown updates the text, so the earlier subscription goes.
void UI_Weapon::Unsubscribe() {
    // This uses the stored weapon, so it must still exist when another is set or this component is
    // destroyed.
    if (weapon != nullptr && subscription != 0) weapon->OnAmmoChanged.Unsubscribe(subscription);
    subscription = 0;
}

void UI_Weapon::SetWeapon(Weapon& value) {
    // Has to come before the pointer changes, because the old subscription belongs to the old
    // weapon.
    Unsubscribe();
    weapon = &value;
    if (Engine::Image* image = weaponImage.Get()) image->sprite = value.GetSprite();
    subscription = value.OnAmmoChanged.Subscribe([this](const void*, const Engine::EventArgs&) { UpdateText(); });
    UpdateText();
}

void UI_Weapon::UpdateText() {
    Engine::Text* text = ammoText.Get();
    if (text == nullptr || weapon == nullptr) return;
    text->text = std::to_string(weapon->GetAmmo()) + "/" + std::to_string(weapon->GetAmmoMax());
    // An empty weapon shows its count in red, for example "0/12".
    text->color = weapon->GetAmmo() != 0 ? Engine::Color::White() : Engine::Color::Red();
}
