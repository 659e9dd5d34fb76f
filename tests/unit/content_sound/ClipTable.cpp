/*
 * Holds the one table of clip names with the shortest and longest length each may have, and hands
 * it out in two shapes. The grouped form lets tests compare the takes within a family; the flat
 * form is derived from it, one entry per name, for tests that look at clips singly. Both keep the
 * table's order. A name belongs in the table once: flattening does not drop duplicates, and the
 * names also serve as test names, which must be unique.
 */
#include "tests/unit/content_sound/ClipTable.h"

namespace SoundCheck {

const std::vector<ClipFamily>& ClipFamilies() {
    // Built on the first call and shared by reference after that. Bounds are in seconds and are
    // checked inclusively, so the 0.499 of Shotgun_Fire keeps it strictly under half a second. The
    // first name of a family stands for it in test names and messages, so no family may be empty.
    static const std::vector<ClipFamily> families = {
        {{"BulletTime_In"}, 0.5, 1.2},
        {{"BulletTime_Out"}, 0.4, 1.0},
        {{"Dash", "Dash_2", "Dash_3", "Dash_4"}, 0.2, 0.45},
        {{"Player_Counter"}, 0.2, 0.6},
        {{"Sword_Hit"}, 0.2, 0.6},
        {{"Sword_Kill", "Sword_Kill_2"}, 0.3, 0.7},
        {{"Sword_Wrong"}, 0.15, 0.5},
        {{"Sword_Draw"}, 0.3, 0.8},
        {{"Sword_Sheathe"}, 0.3, 0.7},
        {{"Sword", "Sword_2", "Sword_3", "Sword_4", "Sword_5", "Sword_6", "Sword_7"}, 0.15, 0.4},
        {{"ComboButton"}, 0.05, 0.25},
        {{"Footsteps_Hero"}, 0.4, 1.2},
        {{"Footstep_Minion", "Footstep_Minion_2", "Footstep_Minion_3", "Footstep_Minion_4", "Footstep_Minion_5",
          "Footstep_Minion_6"},
         0.06, 0.2},
        {{"Combo_Healing"}, 0.5, 1.5},
        {{"Combo_Earthshatter"}, 0.6, 1.5},
        {{"Countered", "Countered_2"}, 0.2, 0.5},
        {{"Menu_Over"}, 0.02, 0.12},
        {{"Menu_Click"}, 0.03, 0.15},
        {{"Open_Map"}, 0.2, 0.6},
        {{"Arrow_Fire"}, 0.15, 0.45},
        {{"Arrow_Hit"}, 0.1, 0.35},
        {{"Arrow_Deflect"}, 0.15, 0.45},
        {{"Minion_Sword", "Minion_Sword_2", "Minion_Sword_3", "Minion_Sword_4", "Minion_Sword_5", "Minion_Sword_6",
          "Minion_Sword_7", "Minion_Sword_8", "Minion_Sword_9", "Minion_Sword_10", "Minion_Sword_11"},
         0.1, 0.35},
        {{"Minion_Dead", "Minion_Dead_2", "Minion_Dead_3"}, 0.45, 0.8},
        {{"Player_Hit", "Player_Hit_2", "Player_Hit_3", "Player_Hit_4", "Player_Hit_5"}, 0.2, 0.45},
        {{"BodyHit_1", "BodyHit_2", "BodyHit_3"}, 0.1, 0.3},
        {{"ExperienceTick"}, 0.03, 0.12},
        {{"Ding"}, 0.4, 1.2},
        {{"Victory"}, 1.2, 1.8},
        {{"Defeat"}, 0.8, 1.8},
        {{"Pickup"}, 0.1, 0.4},
        // Gunshots stay under half a second.
        {{"Pistol_Fire", "Pistol_Fire_1", "Pistol_Fire_2", "Pistol_Fire_3", "Pistol_Fire_4", "Pistol_Fire_5"}, 0.15, 0.35},
        {{"Pistol_Reload"}, 0.6, 0.9},
        {{"Rifle_Fire", "Rifle_Fire_1", "Rifle_Fire_2", "Rifle_Fire_3", "Rifle_Fire_4"}, 0.1, 0.25},
        {{"Rifle_Reload"}, 0.6, 0.9},
        {{"Shotgun_Fire"}, 0.35, 0.499},
        {{"BulletShell"}, 0.08, 0.22},
        {{"Building"}, 0.3, 0.9},
        {{"Demolish"}, 0.5, 1.3},
        {{"TimeSwoosh"}, 0.2, 0.6},
        {{"Warning"}, 0.3, 0.8},
        {{"Axe_1", "Axe_2", "Axe_3", "Axe_4", "Axe_5", "Axe_6"}, 0.15, 0.45},
        {{"Pickaxe_1", "Pickaxe_2", "Pickaxe_3", "Pickaxe_4", "Pickaxe_5"}, 0.15, 0.45},
        {{"Talking"}, 0.6, 2.0},
        {{"Gong"}, 1.2, 3.0},
        {{"Coins"}, 0.3, 0.8},
        {{"AsianBonus"}, 0.6, 1.5},
    };
    return families;
}

std::vector<ExpectedClip> ExpectedClips() {
    std::vector<ExpectedClip> clips;
    for (const ClipFamily& family : ClipFamilies()) {
        // Each take inherits its family's bounds: the seven Sword names become seven entries of
        // 0.15 to 0.4 s.
        for (const std::string& name : family.clips) clips.push_back({name, family.minSeconds, family.maxSeconds});
    }
    return clips;
}

}  // namespace SoundCheck
