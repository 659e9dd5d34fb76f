// The preset rectangles of the old default sheets. Only old-format files name them; the game's own
// animations carry their rectangles in their data.

#include <map>

#include "game/animation/UVType.h"

namespace V_AnimationSystem {
namespace {
// One sprite sheet's worth of presets. A part's position in the list decides both its cell on the
// sheet and its id, so the order of the parts is data, not style.
struct Family {
    const char* fieldPrefix;  // "d" or "dMarine_"
    const char* word;         // "" or "Marine "
    std::vector<std::pair<const char*, const char*>> parts;  // field suffix, display name
    int idBase;
    int width, height;
};

// The first eight entries must stay heads then bodies, each as down, up, left, right, because Rect
// picks row and column from the index. Hand and Foot follow at 8 and 9 and take the first two
// small cells.
const std::vector<std::pair<const char*, const char*>> HEAD_BODY = {
    {"HeadDown", "Head Down"}, {"HeadUp", "Head Up"},     {"HeadLeft", "Head Left"}, {"HeadRight", "Head Right"},
    {"BodyDown", "Body Down"}, {"BodyUp", "Body Up"},     {"BodyLeft", "Body Left"}, {"BodyRight", "Body Right"},
    {"Hand", "Hand"},          {"Foot", "Foot"}};

// Extras start at index 10, behind the ten common parts. Inserting one in the middle would move
// the cells and ids of those after it.
std::vector<std::pair<const char*, const char*>> WithHeadBody(std::vector<std::pair<const char*, const char*>> extra) {
    std::vector<std::pair<const char*, const char*>> parts = HEAD_BODY;
    parts.insert(parts.end(), extra.begin(), extra.end());
    return parts;
}

// The id bases lie 100 apart, so ids stay unique while a family has at most 100 parts. Base 700
// also serves Init as the mark of the chicken sheet.
std::vector<Family> Families() {
    return {
        {"d", "",
         WithHeadBody({{"Weapon", "Weapon"},
                       {"Secondary", "Secondary"},
                       {"Rifle", "Rifle"},
                       {"Rifle_InvertH", "Rifle Invert H"},
                       {"MuzzleFlash", "Muzzle Flash"},
                       {"Axe", "Axe"},
                       {"Axe_InvertH", "Axe Invert H"},
                       {"Weapon_InvertH", "Weapon Invert H"},
                       {"Rifle_InvertV", "Rifle Invert V"}}),
         100, 512, 512},
        {"dSpartan_", "Spartan ", WithHeadBody({{"Spear", "Spear"}, {"Shield", "Shield"}}), 200, 1024, 512},
        {"dPersian_", "Persian ",
         WithHeadBody({{"Sword", "Sword"}, {"Sword_InvertH", "Sword Invert H"}, {"Shield", "Shield"}}), 300, 1024, 512},
        {"dOgre_", "Ogre ", WithHeadBody({{"Club", "Club"}}), 400, 1024, 512},
        {"dMarine_", "Marine ",
         WithHeadBody({{"Gun", "Gun"}, {"Gun_InvertH", "Gun Invert H"}, {"MuzzleFlash", "Muzzle Flash"}}), 500, 1024, 512},
        {"dZombie_", "Zombie ",
         WithHeadBody({{"AxeBloody", "Bloody Axe"},
                       {"AxeBloody_InvertH", "Bloody Axe Invert H"},
                       {"Axe", "Axe"},
                       {"Axe_InvertH", "Axe Invert H"},
                       {"ShieldBloody", "Bloody Shield"},
                       {"Shield", "Shield"}}),
         600, 1024, 1024},
        {"dChicken_", "Chicken ",
         {{"BodyDown", "Body Down"}, {"BodyUp", "Body Up"}, {"BodyLeft", "Body Left"}, {"BodyRight", "Body Right"}},
         700, 1024, 256},
    };
}

// Heads in the top row (down, left, up, right), bodies below, the rest in eighth-size cells.
void Rect(int index, float& x0, float& y0, float& x1, float& y1) {
    // Maps the list order to the sheet's columns: index 1 (up) sits in column 2, so x runs from
    // 0.5 to 0.75.
    static const int HEAD_COLUMN[4] = {0, 2, 1, 3};  // down, up, left, right
    if (index < 8) {
        x0 = 0.25f * static_cast<float>(HEAD_COLUMN[index % 4]);
        y0 = index < 4 ? 0.75f : 0.5f;
        x1 = x0 + 0.25f;
        y1 = y0 + 0.25f;
        return;
    }
    // Small cells fill rows of eight from y 0.375 downwards. Index 10 is cell 2, with x from 0.25
    // and y from 0.375; index 16 is cell 8, which wraps to x 0 and y 0.25. The fourth row ends at
    // y 0, so indices above 39 would leave the sheet.
    int cell = index - 8;
    x0 = 0.125f * static_cast<float>(cell % 8);
    y0 = 0.375f - 0.125f * static_cast<float>(cell / 8);
    x1 = x0 + 0.125f;
    y1 = y0 + 0.125f;
}

// A static inside a function is built on first use, so the list does not depend on the order in
// which source files initialise their globals.
std::vector<std::shared_ptr<UVType>>& PresetList() {
    static std::vector<std::shared_ptr<UVType>> list;
    return list;
}

std::map<std::string, std::shared_ptr<UVType>>& PresetByField() {
    static std::map<std::string, std::shared_ptr<UVType>> map;
    return map;
}
}  // namespace

void UVType::Init() {
    // A filled list marks the work as done, which makes repeated calls from UVType::Load cheap and
    // keeps the preset objects the same.
    if (!PresetList().empty()) return;
    for (const Family& family : Families()) {
        for (std::size_t i = 0; i < family.parts.size(); ++i) {
            int index = static_cast<int>(i);
            // The chicken sheet holds bodies only: they take the body cells.
            float x0, y0, x1, y1;
            Rect(family.idBase == 700 ? index + 4 : index, x0, y0, x1, y1);
            auto preset = std::make_shared<UVType>(std::string("Default ") + family.word + family.parts[i].second, x0, y0, x1,
                                                   y1, "defaultSpriteSheet", family.width, family.height);
            // Overwrites the random id from the constructor. It uses the unshifted index, so the
            // chicken bodies get 700 to 703 although they take cells 4 to 7.
            preset->id = family.idBase + index;
            PresetList().push_back(preset);
            PresetByField()[std::string(family.fieldPrefix) + family.parts[i].first] = preset;
        }
    }
    // Must follow the loop, as GetPreset reads the map filled there. The named fields then point
    // to the same objects as the list and the map.
    const std::pair<std::shared_ptr<UVType>*, const char*> NAMED[] = {
        {&dHeadDown, "dHeadDown"}, {&dHeadUp, "dHeadUp"},     {&dHeadLeft, "dHeadLeft"}, {&dHeadRight, "dHeadRight"},
        {&dBodyDown, "dBodyDown"}, {&dBodyUp, "dBodyUp"},     {&dBodyLeft, "dBodyLeft"}, {&dBodyRight, "dBodyRight"},
        {&dHand, "dHand"},         {&dFoot, "dFoot"},         {&dWeapon, "dWeapon"},     {&dWeapon_InvertH, "dWeapon_InvertH"}};
    for (const auto& [field, name] : NAMED) *field = GetPreset(name);
}

const std::vector<std::shared_ptr<UVType>>& UVType::Presets() { return PresetList(); }

std::shared_ptr<UVType> UVType::GetPreset(const std::string& fieldName) {
    // Uses find because operator[] would insert an empty entry for an unknown name. Init is not
    // called here, so before it has run every name gives an empty pointer.
    auto it = PresetByField().find(fieldName);
    return it != PresetByField().end() ? it->second : nullptr;
}

}  // namespace V_AnimationSystem
