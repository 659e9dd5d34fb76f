/*
 * Turns a sound's enum value into its text by using the value as an index into a fixed table. That
 * text is also the clip's resource name, so a wrong entry would name the wrong clip.
 */
#include "game/kit/Sound_Manager.h"

namespace {
// Entries stand in the enum's exact order: a member inserted in the enum needs its text at the
// same place here, or the sounds behind it take their neighbour's name.
constexpr const char* SOUND_NAMES[Sound_Manager::SOUND_COUNT] = {
    "None", "BulletTime_In", "BulletTime_Out", "Dash", "Dash_2", "Dash_3", "Dash_4", "Player_Counter", "Sword_Hit", "Sword_Kill",
    "Sword_Kill_2", "Sword_Wrong", "Sword_Draw", "Sword_Sheathe", "Sword", "Sword_2", "Sword_3", "Sword_4", "Sword_5", "Sword_6",
    "Sword_7", "ComboButton", "Footsteps_Hero", "Footstep_Minion", "Footstep_Minion_2", "Footstep_Minion_3", "Footstep_Minion_4",
    "Footstep_Minion_5", "Footstep_Minion_6", "Combo_Healing", "Combo_Earthshatter", "Countered", "Countered_2", "Menu_Over",
    "Menu_Click", "Open_Map", "Arrow_Fire", "Arrow_Hit", "Arrow_Deflect", "Minion_Sword", "Minion_Sword_2", "Minion_Sword_3",
    "Minion_Sword_4", "Minion_Sword_5", "Minion_Sword_6", "Minion_Sword_7", "Minion_Sword_8", "Minion_Sword_9", "Minion_Sword_10",
    "Minion_Sword_11", "Minion_Dead", "Minion_Dead_2", "Minion_Dead_3", "Player_Hit", "Player_Hit_2", "Player_Hit_3", "Player_Hit_4",
    "Player_Hit_5", "BodyHit_1", "BodyHit_2", "BodyHit_3", "ExperienceTick", "Ding", "Victory", "Defeat", "Pickup", "Pistol_Fire",
    "Pistol_Fire_1", "Pistol_Fire_2", "Pistol_Fire_3", "Pistol_Fire_4", "Pistol_Fire_5", "Pistol_Reload", "Rifle_Fire",
    "Rifle_Fire_1", "Rifle_Fire_2", "Rifle_Fire_3", "Rifle_Fire_4", "Rifle_Reload", "Shotgun_Fire", "BulletShell", "Building",
    "Demolish", "TimeSwoosh", "Warning", "Axe_1", "Axe_2", "Axe_3", "Axe_4", "Axe_5", "Axe_6", "Pickaxe_1", "Pickaxe_2", "Pickaxe_3",
    "Pickaxe_4", "Pickaxe_5", "Talking", "Gong", "Coins", "AsianBonus",
};
// Ties the enum's last member to index 99; it does not compare the texts with the members.
static_assert(static_cast<int>(Sound_Manager::Sound::AsianBonus) == Sound_Manager::SOUND_COUNT - 1);
}  // namespace

const char* Sound_Manager::SoundName(Sound sound) {
    int index = static_cast<int>(sound);
    // A value outside the table gives an empty text, never null.
    return index >= 0 && index < SOUND_COUNT ? SOUND_NAMES[index] : "";
}
