/*
 * Keeps a sprite sheet rectangle as a list of four corners and converts it to and from its stored
 * text. Both the constructor from coordinates and SetUVCoords build the corners in one fixed
 * order, and the readers rely on that order by index. Load has two paths: a tokenised record
 * becomes a new object, while a bare name is looked up among the shared presets, which Init must
 * have filled first. Sizes and widths that would spoil the proportions are refused on loading, and
 * GetHeightRatio falls back to 1 for the rest.
 */
#include "game/animation/UVType.h"

#include <cmath>

#include "engine/core/Random.h"
#include "game/animation/AnimLoadError.h"
#include "game/animation/V_Animation.h"

namespace V_AnimationSystem {
namespace {
constexpr const char* TOKEN = "#UVTYPE#";
constexpr const char* VECTOR_TOKEN = "#VECTOR2ARR#";

// The order is top-left, top-right, bottom-left, bottom-right. For 0, 0.75, 0.25, 1 that gives (0,
// 1), (0.25, 1), (0, 0.75), (0.25, 0.75). Index 2 is therefore the lower-left and index 1 the
// upper-right corner, which the other methods depend on.
std::vector<Engine::Vector2> Corners(float x0, float y0, float x1, float y1) {
    return {{x0, y1}, {x1, y1}, {x0, y0}, {x1, y0}};
}
}  // namespace

// These stay null until Init assigns them.
std::shared_ptr<UVType> UVType::dHeadDown, UVType::dHeadUp, UVType::dHeadLeft, UVType::dHeadRight, UVType::dBodyDown,
    UVType::dBodyUp, UVType::dBodyLeft, UVType::dBodyRight, UVType::dHand, UVType::dFoot, UVType::dWeapon,
    UVType::dWeapon_InvertH;

// The id is a random draw, so two rectangles can end up with the same one; Init replaces it for
// presets.
UVType::UVType(std::string customName, float x0, float y0, float x1, float y1, std::string textureName, int textureWidth,
               int textureHeight)
    : id(Engine::Random::Shared().Range(10000, 99999)),
      customName(std::move(customName)),
      textureName(std::move(textureName)),
      textureWidth(textureWidth),
      textureHeight(textureHeight),
      uvs(Corners(x0, y0, x1, y1)) {}

UVType::UVType(std::vector<Engine::Vector2> uvs, std::string customName, int id, std::string textureName,
               int textureWidth, int textureHeight)
    : id(id),
      customName(std::move(customName)),
      textureName(std::move(textureName)),
      textureWidth(textureWidth),
      textureHeight(textureHeight),
      uvs(std::move(uvs)) {}

void UVType::SetUVCoords(float x0, float y0, float x1, float y1) { uvs = Corners(x0, y0, x1, y1); }

void UVType::GetUVCoords(float& x0, float& y0, float& x1, float& y1) const {
    Engine::Vector2 v00, v11;
    GetUVCoords(v00, v11);
    x0 = v00.x, y0 = v00.y, x1 = v11.x, y1 = v11.y;
}

void UVType::GetUVCoords(Engine::Vector2& v00, Engine::Vector2& v11) const {
    // A loaded record may carry fewer corners; missing ones read as the origin.
    v00 = uvs.size() > 2 ? uvs[2] : Engine::Vector2{};
    v11 = uvs.size() > 1 ? uvs[1] : Engine::Vector2{};
}

std::string UVType::GetUVCoordsString() const {
    Engine::Vector2 v00, v11;
    GetUVCoords(v00, v11);
    return "[" + V_Animation::FloatToString(v00.x) + "," + V_Animation::FloatToString(v00.y) + "]-[" +
           V_Animation::FloatToString(v11.x) + "," + V_Animation::FloatToString(v11.y) + "]";
}

float UVType::GetHeightRatio() const {
    if (uvs.size() < 4 || textureWidth <= 0 || textureHeight <= 0) return 1.0f;
    // Corners 1 and 2 are diagonal opposites, so their differences are the height and width. A
    // 0.25 by 0.25 rectangle on a 1024 x 512 sheet gives 1 * 0.5 = 0.5, half as high as wide in
    // pixels.
    float ratio = (std::fabs(uvs[1].y - uvs[2].y) / std::fabs(uvs[1].x - uvs[2].x)) *
                  (static_cast<float>(textureHeight) / static_cast<float>(textureWidth));
    // A rectangle without width or a sheet without size has no proportions: square rather than NaN
    // corners (loading refuses such rectangles; this guards ones made in code).
    return std::isfinite(ratio) ? ratio : 1.0f;
}

std::string UVType::Save() const {
    std::string corners = V_Animation::Save_List<Engine::Vector2>(
        uvs, [](const Engine::Vector2& v) { return V_Animation::Save_Vector2(v, 1000.0f); }, VECTOR_TOKEN);
    // The leading "99" only fills field 0, which Load does not read; the corners start at field 1.
    return std::string("99") + TOKEN + corners + TOKEN + customName + TOKEN + std::to_string(id) + TOKEN + textureName +
           TOKEN + std::to_string(textureWidth) + TOKEN + std::to_string(textureHeight);
}

std::shared_ptr<UVType> UVType::Load(const std::string& save) {
    if (save.find(TOKEN) != std::string::npos) {
        std::vector<std::string> f = V_Animation::SplitString(save, TOKEN);
        V_Animation::StringArrPushIfIndex(1, f, "");
        V_Animation::StringArrPushIfIndex(2, f, "Head_Down");
        V_Animation::StringArrPushIfIndex(3, f, "0");
        V_Animation::StringArrPushIfIndex(4, f, "");
        // A missing size field counts as 1024 and passes, whereas one that is present but parses
        // to 0 or less is refused below.
        V_Animation::StringArrPushIfIndex(5, f, "1024");
        V_Animation::StringArrPushIfIndex(6, f, "1024");
        std::vector<Engine::Vector2> corners = V_Animation::Load_List<Engine::Vector2>(
            f[1], [](const std::string& s) { return V_Animation::Load_Vector2(s, 1000.0f); }, VECTOR_TOKEN);
        int width = V_Animation::Parse_Int(f[5], 0);
        int height = V_Animation::Parse_Int(f[6], 0);
        // The corners' proportions divide by the rectangle's width and the sheet's size.
        if (width <= 0 || height <= 0)
            throw AnimLoadError("sprite rectangle '" + f[2] + "' has no readable sheet size: '" + f[5] + "' x '" + f[6] + "'");
        // Records with fewer than four corners skip this test, since GetHeightRatio returns 1 for
        // them without dividing.
        if (corners.size() >= 4 && corners[1].x == corners[2].x)
            throw AnimLoadError("sprite rectangle '" + f[2] + "' has no width");
        return std::make_shared<UVType>(std::move(corners), f[2], V_Animation::Parse_Int(f[3]), f[4], width, height);
    }
    // Has to run before the lookup, because the preset pointers are null until then. A match
    // returns the preset object itself, so a change made through one frame shows in all frames
    // that use it.
    Init();
    static const std::pair<const char*, std::shared_ptr<UVType>*> OLD_NAMES[] = {
        {"Head_Down", &dHeadDown}, {"Head_Up", &dHeadUp},     {"Head_Left", &dHeadLeft}, {"Head_Right", &dHeadRight},
        {"Body_Down", &dBodyDown}, {"Body_Up", &dBodyUp},     {"Body_Left", &dBodyLeft}, {"Body_Right", &dBodyRight},
        {"Hand", &dHand},          {"Foot", &dFoot},          {"Sword", &dWeapon},       {"Sword_InvertH", &dWeapon_InvertH}};
    for (const auto& [name, preset] : OLD_NAMES)
        if (save == name) return *preset;
    // An unknown name yields a new object on each call, with its own random id.
    return std::make_shared<UVType>(save, 0.0f, 0.0f, 1.0f, 1.0f, "defaultSpriteSheet", 512, 512);
}

}  // namespace V_AnimationSystem
