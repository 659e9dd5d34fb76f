#pragma once
// Sprites: a rectangle of a texture with a pivot and a pixels-per-unit scale, and the sprite sheets
// (atlases) they come from.
//
// An atlas is "Textures/<Name>.json" beside "Textures/<Name>.png":
//   {"texture": "<Name>.png", "width": W, "height": H, "pixelsPerUnit": 20, "filter": "bilinear",
//    "sprites": {"<name>": {"rect": [x, y, w, h], "pivot": [px, py]}}}
// `rect` is in pixels from the TOP-left of the PNG; `pivot` is 0…1 with (0, 0) the rectangle's
// lower-left corner (default: the centre). Scene data names a sprite "Sheet#name" (or
// "Textures/Sheet#name"); a bare "Sheet" is the whole texture as one sprite at the sheet's scale.

#include <map>
#include <memory>
#include <string>

#include "engine/core/Vector2.h"
#include "engine/render/Texture.h"
#include "engine/scene/FieldCodec.h"

namespace Engine {

// A rectangle in pixels from the texture's lower-left corner.
struct PixelRect {
    float x = 0, y = 0, width = 0, height = 0;
};

class Sprite {
public:
    Sprite(TextureRef texture, PixelRect rect, Vector2 pivot, float pixelsPerUnit, std::string name = {});

    // A sprite covering the whole texture, pivot in the centre.
    static std::shared_ptr<Sprite> WholeTexture(TextureRef texture, float pixelsPerUnit);

    const TextureRef& GetTexture() const { return texture; }
    const PixelRect& Rect() const { return rect; }
    Vector2 Pivot() const { return pivot; }
    float PixelsPerUnit() const { return pixelsPerUnit; }
    const std::string& Name() const { return name; }

    // Size in world units (rect / pixels per unit) and the pivot offset in world units.
    Vector2 Size() const;
    // Texture coordinates of the rectangle's lower-left and upper-right corners.
    Vector2 Uv0() const;
    Vector2 Uv1() const;

private:
    TextureRef texture;
    PixelRect rect;
    Vector2 pivot;
    float pixelsPerUnit;
    std::string name;
};

using SpriteRef = std::shared_ptr<const Sprite>;

class SpriteAtlas {
public:
    // Reads "Textures/<name>.json" and its PNG, once; later calls return the same atlas. Without a
    // JSON file the PNG alone is a one-sprite atlas. Null (error logged and in `error`) on failure.
    static std::shared_ptr<const SpriteAtlas> Load(const std::string& name, std::string* error = nullptr);
    // Parses atlas JSON text against an already loaded texture.
    static std::shared_ptr<SpriteAtlas> Parse(const std::string& jsonText, TextureRef texture, std::string* error);
    static void ClearCache();

    // "Sheet#name", "Textures/Sheet#name" or "Sheet"; null with `error` set when not found.
    static SpriteRef FindSprite(const std::string& reference, std::string* error = nullptr);
    // A sheet's texture by "Sheet", "Sheet.png" or "Textures/Sheet.png", shared with its sprites.
    static TextureRef FindTexture(const std::string& reference, std::string* error = nullptr);

    const TextureRef& GetTexture() const { return texture; }
    SpriteRef Find(const std::string& spriteName) const;
    const std::map<std::string, SpriteRef>& Sprites() const { return sprites; }
    void Add(SpriteRef sprite);

    explicit SpriteAtlas(TextureRef texture) : texture(std::move(texture)) {}
    // The sheet's scale; the whole-sheet sprite "" uses it too.
    float PixelsPerUnit() const { return pixelsPerUnit; }

private:
    TextureRef texture;
    float pixelsPerUnit = 20.0f;
    std::map<std::string, SpriteRef> sprites;
};

template <>
struct FieldCodec<SpriteRef> {
    static void Read(const Json& v, SpriteRef& out, LoadContext& ctx);
};

// A texture field: a sheet's name (SpriteAtlas::FindTexture).
template <>
struct FieldCodec<TextureRef> {
    static void Read(const Json& v, TextureRef& out, LoadContext& ctx);
};

}  // namespace Engine
