/*
 * Converts body parts between preset numbers, names and saved text. Save writes number, token and
 * name, while Load also accepts a bare old name and finds its number in OLD_NAMES.
 */
#include "game/animation/BodyPart.h"

#include "game/animation/AnimLoadError.h"
#include "game/animation/V_Animation.h"

namespace V_AnimationSystem {
namespace {
// Indexed by preset number, so the order must match the constants from Head = 0 to Secondary = 18;
// moving an entry would change the names and numbers that both lookups return.
constexpr const char* OLD_NAMES[BodyPart::OLD_BODY_PART_COUNT] = {
    "Head", "Body", "HandL", "HandR", "FootL", "FootR", "Sword", "WeaponSecondary", "Bow", "Arrow",
    "Shield", "Trap", "HairHat", "StunRock", "Pointer_1", "Pointer_2", "Pointer_3", "Weapon", "Secondary"};
constexpr const char* TOKEN = "#BODYPART#";
}  // namespace

BodyPart::BodyPart(int preset) : preset(preset), customName(OldBodyPartName(preset)) {}
BodyPart::BodyPart(std::string customName) : preset(Custom), customName(std::move(customName)) {}

const char* BodyPart::OldBodyPartName(int preset) {
    return preset >= 0 && preset < OLD_BODY_PART_COUNT ? OLD_NAMES[preset] : "";
}

int BodyPart::OldBodyPartFromName(const std::string& name) {
    for (int i = 0; i < OLD_BODY_PART_COUNT; ++i)
        if (name == OLD_NAMES[i]) return i;
    return -1;
}

std::string BodyPart::Save() const { return std::to_string(preset) + TOKEN + customName; }

BodyPart BodyPart::Load(const std::string& save) {
    // Text without the token is the old format: "Weapon" becomes preset 17, whereas
    // "17#BODYPART#Weapon" is split below.
    if (save.find(TOKEN) == std::string::npos) {
        int old = OldBodyPartFromName(save);
        if (old < 0) throw AnimLoadError("unknown body part '" + save + "'");
        return BodyPart(old);
    }
    std::vector<std::string> fields = V_Animation::SplitString(save, TOKEN);
    int preset = V_Animation::Parse_Int(fields[0]);
    if (fields.size() < 2) return BodyPart(preset, OldBodyPartName(preset));
    // The saved name is kept even where it differs from the preset's default name.
    return BodyPart(preset, fields[1]);
}

}  // namespace V_AnimationSystem
