#pragma once
// A rectangle on a sprite sheet: texture coordinates of its four corners (top-left, top-right,
// bottom-left, bottom-right), the sheet's name and size. Frames share these objects.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Vector2.h"

namespace V_AnimationSystem {

class UVType {
public:
    // x0/y0 lower-left, x1/y1 upper-right in 0..1 texture space; a random id 10000..99999.
    UVType(std::string customName, float x0, float y0, float x1, float y1, std::string textureName, int textureWidth,
           int textureHeight);
    UVType(std::vector<Engine::Vector2> uvs, std::string customName, int id, std::string textureName, int textureWidth,
           int textureHeight);

    void SetUVCoords(float x0, float y0, float x1, float y1);
    void GetUVCoords(float& x0, float& y0, float& x1, float& y1) const;
    void GetUVCoords(Engine::Vector2& v00, Engine::Vector2& v11) const;
    void SetTextureName(std::string name) { textureName = std::move(name); }
    void SetTextureSize(int width, int height) { textureWidth = width, textureHeight = height; }
    void SetCustomName(std::string name) { customName = std::move(name); }
    const std::string& ToString() const { return customName; }
    std::string GetUVCoordsString() const;
    // Pixel aspect ratio (height over width) of the rectangle; 1 without four corners.
    float GetHeightRatio() const;

    std::string Save() const;
    // A "#UVTYPE#" record, or an old-format name that maps to a preset (any other name: whole sheet).
    static std::shared_ptr<UVType> Load(const std::string& save);

    // Fills the 88 presets once.
    static void Init();
    static const std::vector<std::shared_ptr<UVType>>& Presets();
    // The preset of that static field name ("dHeadDown", "dMarine_Gun"), or empty.
    static std::shared_ptr<UVType> GetPreset(const std::string& fieldName);

    static std::shared_ptr<UVType> dHeadDown, dHeadUp, dHeadLeft, dHeadRight, dBodyDown, dBodyUp, dBodyLeft, dBodyRight,
        dHand, dFoot, dWeapon, dWeapon_InvertH;

    int id;
    std::string customName;
    std::string textureName;
    int textureWidth;
    int textureHeight;
    std::vector<Engine::Vector2> uvs;
};

}  // namespace V_AnimationSystem
