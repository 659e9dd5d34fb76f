/*
 * Turns clicks on the Button_UI beside it into one configured action on the player. OnCreate
 * installs the callback, and each click runs Press, which looks the player up afresh.
 */
#include "game/level/PlayerTouchButton.h"

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "game/kit/Button_UI.h"
#include "game/player/PlayerDodgeRoll.h"

// Names are matched to Action by position, so a new action needs its name at the same index and a
// higher COUNT.
template <>
struct Engine::EnumNames<PlayerTouchButton::Action> {
    static constexpr const char* const NAMES[] = {"Roll", "Pistol", "Shotgun", "Rifle"};
    static constexpr int COUNT = 4;
};

void PlayerTouchButton::OnCreate() {
    auto* button = Owner().GetComponent<Quillfen::Utils::Button_UI>();
    if (button == nullptr) {
        Engine::Log::Error("PlayerTouchButton on '" + Owner().Path() + "' needs a Button_UI beside it");
        return;
    }
    button->ClickFunc = [this] { Press(); };
}

void PlayerTouchButton::Press() {
    Player* target = player.Get();
    // Without a player the click does nothing.
    if (target == nullptr) return;
    switch (action) {
        case Action::Roll:
            // A player without a PlayerDodgeRoll ignores the click.
            if (auto* roll = target->Owner().GetComponent<PlayerDodgeRoll>()) roll->rolPlayer();
            break;
        case Action::Pistol: target->weaponPistolP(); break;
        case Action::Shotgun:
            if (target->CanUseShotgun()) target->weaponShotgunP();
            break;
        case Action::Rifle:
            if (target->CanUseRifle()) target->SetWeapon(target->GetWeaponRifle());
            break;
    }
}

void PlayerTouchButton::Register() {
    Engine::ComponentRegistry::Register<PlayerTouchButton>()
        .Field("player", &PlayerTouchButton::player)
        .Field("action", &PlayerTouchButton::action);
}
