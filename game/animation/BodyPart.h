#pragma once
// Which body part a track animates. The name identifies the part; the preset number is informative.

#include <string>

namespace V_AnimationSystem {

// The old fixed set of parts; supplies the default names of the preset numbers.
enum class Old_BodyPart {
    Head, Body, HandL, HandR, FootL, FootR, Sword, WeaponSecondary, Bow, Arrow, Shield, Trap, HairHat,
    StunRock, Pointer_1, Pointer_2, Pointer_3, Weapon, Secondary
};

class BodyPart {
public:
    static constexpr int Head = 0, Body = 1, HandL = 2, HandR = 3, FootL = 4, FootR = 5, Sword = 6,
                         WeaponSecondary = 7, Bow = 8, Arrow = 9, Shield = 10, Trap = 11, HairHat = 12,
                         StunRock = 13, Pointer_1 = 14, Pointer_2 = 15, Pointer_3 = 16, Weapon = 17,
                         Secondary = 18, Custom = 99;
    static constexpr int OLD_BODY_PART_COUNT = 19;

    explicit BodyPart(int preset);
    explicit BodyPart(std::string customName);
    BodyPart(int preset, std::string customName) : preset(preset), customName(std::move(customName)) {}

    // Equal when the names are equal; the preset number plays no part.
    bool Equals(const BodyPart& other) const { return customName == other.customName; }
    const std::string& ToString() const { return customName; }

    // "" for a number outside the old set.
    static const char* OldBodyPartName(int preset);
    // -1 when the name is no member of the old set.
    static int OldBodyPartFromName(const std::string& name);

    std::string Save() const;
    // Throws AnimLoadError for an old-format name that is no member of the old set.
    static BodyPart Load(const std::string& save);

    int preset;
    std::string customName;
};

}  // namespace V_AnimationSystem
