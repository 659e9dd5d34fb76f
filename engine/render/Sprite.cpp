/*
 * Turns sprite sheets, a PNG with an optional JSON description, into atlases of named sprites and
 * resolves text references to them. A reference is split into sheet and sprite name, Load fetches
 * the sheet from the cache or builds it, and the sprite or texture is taken from the atlas. Parse
 * checks the description and converts its rectangles to bottom-left coordinates. Errors travel up
 * as text through an optional string, and the field codecs pass them on to the load context.
 */
#include "engine/render/Sprite.h"

#include "engine/core/JsonFile.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace Engine {
namespace {
constexpr float DEFAULT_PIXELS_PER_UNIT = 20.0f;
constexpr const char* TEXTURE_FOLDER = "Textures/";

// The cache shares ownership of each atlas, so a loaded sheet stays in memory until ClearCache.
std::map<std::string, std::shared_ptr<const SpriteAtlas>>& AtlasCache() {
    static std::map<std::string, std::shared_ptr<const SpriteAtlas>> cache;
    return cache;
}

bool Fail(std::string* error, const std::string& message) {
    if (error != nullptr) *error = message;
    return false;
}
}  // namespace

// Zero, negative and NaN scales fall back to the default, so Size never divides by zero.
Sprite::Sprite(TextureRef texture, PixelRect rect, Vector2 pivot, float pixelsPerUnit, std::string name)
    : texture(std::move(texture)), rect(rect), pivot(pivot),
      pixelsPerUnit(pixelsPerUnit > 0.0f ? pixelsPerUnit : DEFAULT_PIXELS_PER_UNIT), name(std::move(name)) {}

std::shared_ptr<Sprite> Sprite::WholeTexture(TextureRef texture, float pixelsPerUnit) {
    PixelRect rect{0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    // The name is copied before the texture is moved away in the next statement. The texture must
    // not be null.
    std::string name = texture->Name();
    return std::make_shared<Sprite>(std::move(texture), rect, Vector2{0.5f, 0.5f}, pixelsPerUnit, std::move(name));
}

// In world units: a 40 by 20 pixel rect at 20 pixels per unit is 2 by 1.
Vector2 Sprite::Size() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }

// The lower-left corner, with Uv1 the upper-right. In a 64 by 32 texture, the rect (16, 8, 32, 16)
// runs from (0.25, 0.25) to (0.75, 0.75).
Vector2 Sprite::Uv0() const {
    return {rect.x / static_cast<float>(texture->Width()), rect.y / static_cast<float>(texture->Height())};
}

Vector2 Sprite::Uv1() const {
    return {(rect.x + rect.width) / static_cast<float>(texture->Width()),
            (rect.y + rect.height) / static_cast<float>(texture->Height())};
}

// A sprite with a name already present replaces the earlier one.
void SpriteAtlas::Add(SpriteRef sprite) { sprites[sprite->Name()] = std::move(sprite); }

SpriteRef SpriteAtlas::Find(const std::string& spriteName) const {
    auto it = sprites.find(spriteName);
    return it == sprites.end() ? nullptr : it->second;
}

// Stops at the first fault and returns null, so a partly filled atlas never reaches the caller.
std::shared_ptr<SpriteAtlas> SpriteAtlas::Parse(const std::string& jsonText, TextureRef texture, std::string* error) {
    Json data;
    std::string problem;
    if (!JsonFile::Parse(jsonText, "", data, problem)) {
        Fail(error, "atlas is not a JSON object: " + problem);
        return nullptr;
    }
    if (!data.is_object()) {
        Fail(error, "atlas is not a JSON object");
        return nullptr;
    }
    float ppu = DEFAULT_PIXELS_PER_UNIT;
    // Written as a negated comparison so that NaN is refused along with zero and negative numbers.
    if (data.contains("pixelsPerUnit") && (!JsonFile::ToFloat(data["pixelsPerUnit"], ppu) || !(ppu > 0.0f))) {
        Fail(error, "pixelsPerUnit must be a number above 0");
        return nullptr;
    }
    // The type is checked first because value() below throws when the entry is not a string.
    if (data.contains("filter") && !data["filter"].is_string()) {
        Fail(error, "'filter' must be \"point\" or \"bilinear\"");
        return nullptr;
    }
    // The filter is a setting of the texture object, so it applies to everything that shares it.
    if (data.value("filter", std::string("bilinear")) == "point") texture->SetFilter(TextureFilter::Point);
    const float height = static_cast<float>(texture->Height());
    auto atlas = std::make_shared<SpriteAtlas>(texture);
    atlas->pixelsPerUnit = ppu;
    // A missing list counts as an empty one, giving an atlas with no named sprites. The
    // conditional yields a temporary that the const reference keeps alive.
    const Json& list = data.contains("sprites") ? data["sprites"] : Json::object();
    if (!list.is_object()) {
        Fail(error, "'sprites' must be an object of named sprites");
        return nullptr;
    }
    for (const auto& [spriteName, entry] : list.items()) {
        // An entry that is no object or has no rect becomes a JSON null, which fails the array
        // test below and gets the same message.
        const Json& r = entry.is_object() && entry.contains("rect") ? entry["rect"] : Json();
        PixelRect rect{};
        if (!r.is_array() || r.size() != 4 || !JsonFile::ToFloat(r[0], rect.x) || !JsonFile::ToFloat(r[1], rect.y) ||
            !JsonFile::ToFloat(r[2], rect.width) || !JsonFile::ToFloat(r[3], rect.height)) {
            Fail(error, "sprite '" + spriteName + "': 'rect' must be [x, y, width, height]");
            return nullptr;
        }
        // Checked in the file's top-left coordinates, before the flip. A rect may touch the
        // texture's edges but not cross them.
        if (rect.width <= 0 || rect.height <= 0 || rect.x < 0 || rect.y < 0 ||
            rect.x + rect.width > static_cast<float>(texture->Width()) || rect.y + rect.height > height) {
            Fail(error, "sprite '" + spriteName + "': rect lies outside the texture");
            return nullptr;
        }
        // In a texture 64 high, y 10 with height 16 becomes 38.
        rect.y = height - rect.y - rect.height;  // from the top-left in the file to the bottom-left here
        Vector2 pivot{0.5f, 0.5f};
        if (entry.contains("pivot")) {
            const Json& p = entry["pivot"];
            if (!p.is_array() || p.size() != 2 || !JsonFile::ToFloat(p[0], pivot.x) || !JsonFile::ToFloat(p[1], pivot.y)) {
                Fail(error, "sprite '" + spriteName + "': 'pivot' must be [x, y]");
                return nullptr;
            }
        }
        // The sheet's scale applies unless the sprite gives its own.
        float spritePpu = ppu;
        if (entry.contains("pixelsPerUnit") && (!JsonFile::ToFloat(entry["pixelsPerUnit"], spritePpu) || !(spritePpu > 0.0f))) {
            Fail(error, "sprite '" + spriteName + "': pixelsPerUnit must be a number above 0");
            return nullptr;
        }
        atlas->Add(std::make_shared<Sprite>(texture, rect, pivot, spritePpu, spriteName));
    }
    return atlas;
}

// Looks in the cache, then reads the description, the texture and the sprites in turn. Only a
// finished atlas is cached, so a sheet that failed is tried again on the next call.
std::shared_ptr<const SpriteAtlas> SpriteAtlas::Load(const std::string& name, std::string* error) {
    auto& cache = AtlasCache();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    const std::string base = std::string(TEXTURE_FOLDER) + name;
    std::string jsonText;
    std::string problem;
    const bool hasJson = Resources::ReadText(base + ".json", jsonText, &problem);
    if (!hasJson && problem != Resources::NOT_FOUND) {
        // A sheet without a description is the whole texture; one that cannot be read is an error.
        std::string message = base + ".json: " + problem;
        Log::Error(message);
        Fail(error, message);
        return nullptr;
    }
    // By default the texture has the sheet's own name. For sheet "Characters/Player", a
    // description naming "P.png" gives "Textures/Characters/P.png"; the folder prefix ensures that
    // base contains a slash to cut at.
    std::string pngPath = base + ".png";
    if (hasJson) {
        // Only the texture's name here; Parse below reports what is wrong with the rest.
        Json data;
        JsonFile::Parse(jsonText, "", data, problem);
        // The atlas names its texture relative to its own folder ("Characters/Player.json" -> "Player.png").
        if (data.is_object() && data.contains("texture") && data["texture"].is_string())
            pngPath = base.substr(0, base.rfind('/') + 1) + data["texture"].get<std::string>();
    }
    // Tested separately so that a missing texture and an unreadable one get different messages.
    if (!Resources::Exists(pngPath)) {
        std::string message = "sprite sheet '" + name + "': no texture '" + pngPath + "'";
        Log::Error(message);
        Fail(error, message);
        return nullptr;
    }
    TextureRef texture = Texture::LoadPng(pngPath);
    if (texture == nullptr) {
        Fail(error, "sprite sheet '" + name + "': texture '" + pngPath + "' is not readable");
        return nullptr;
    }
    std::shared_ptr<SpriteAtlas> atlas;
    if (hasJson) {
        atlas = Parse(jsonText, texture, &problem);
        if (atlas == nullptr) {
            std::string message = base + ".json: " + problem;
            Log::Error(message);
            Fail(error, message);
            return nullptr;
        }
    } else {
        atlas = std::make_shared<SpriteAtlas>(texture);
    }
    // Adds a sprite covering the whole texture, at the atlas's scale, unless that key is taken.
    // This has to happen before caching, since the cache hands atlases out as const.
    if (atlas->Find("") == nullptr) atlas->sprites[""] = Sprite::WholeTexture(texture, atlas->pixelsPerUnit);
    cache[name] = atlas;
    return atlas;
}

// Atlases still referenced elsewhere survive; the next Load of a sheet reads it again.
void SpriteAtlas::ClearCache() { AtlasCache().clear(); }

namespace {
// "Textures/Sheet.png#name" → sheet "Sheet" and sprite "name" (empty when not given).
void SplitReference(const std::string& reference, std::string& sheet, std::string& spriteName) {
    std::string ref = reference;
    if (ref.rfind(TEXTURE_FOLDER, 0) == 0) ref = ref.substr(std::string(TEXTURE_FOLDER).size());
    const auto hash = ref.find('#');
    // Without a '#' the position is npos and the whole text is the sheet.
    // "Textures/Characters/Player.png#run" gives "Characters/Player" and "run".
    sheet = ref.substr(0, hash);
    spriteName = hash == std::string::npos ? std::string() : ref.substr(hash + 1);
    // Trimmed after the split, so a sprite name ending in ".png" keeps it. Removing folder and
    // extension lets different spellings of a sheet share one cache entry.
    if (sheet.size() > 4 && sheet.compare(sheet.size() - 4, 4, ".png") == 0) sheet.resize(sheet.size() - 4);
}
}  // namespace

// The error comes either from Load or from the failed lookup here. The returned reference keeps
// the sprite alive without the atlas.
SpriteRef SpriteAtlas::FindSprite(const std::string& reference, std::string* error) {
    std::string sheet, spriteName;
    SplitReference(reference, sheet, spriteName);
    auto atlas = Load(sheet, error);
    if (atlas == nullptr) return nullptr;
    SpriteRef sprite = atlas->Find(spriteName);
    if (sprite == nullptr) Fail(error, "sprite sheet '" + sheet + "' has no sprite '" + spriteName + "'");
    return sprite;
}

// The sprite part is ignored. Going through Load means that a filter set in the sheet's
// description has been applied to the texture.
TextureRef SpriteAtlas::FindTexture(const std::string& reference, std::string* error) {
    std::string sheet, spriteName;
    SplitReference(reference, sheet, spriteName);
    auto atlas = Load(sheet, error);
    return atlas == nullptr ? nullptr : atlas->GetTexture();
}

void FieldCodec<SpriteRef>::Read(const Json& v, SpriteRef& out, LoadContext& ctx) {
    // An explicit null clears the field and is not an error, unlike a name that cannot be
    // resolved.
    if (v.is_null()) {
        out = nullptr;
        return;
    }
    if (!v.is_string()) ctx.Fail("expected a sprite name \"Sheet#sprite\"");
    std::string error;
    out = SpriteAtlas::FindSprite(v.get<std::string>(), &error);
    if (out == nullptr) ctx.Fail(error);
}

void FieldCodec<TextureRef>::Read(const Json& v, TextureRef& out, LoadContext& ctx) {
    if (v.is_null()) {
        out = nullptr;
        return;
    }
    if (!v.is_string()) ctx.Fail("expected a texture name");
    std::string error;
    // Textures are named like sheets, so a fault in the sheet's description also fails a field
    // that wants only the texture.
    out = SpriteAtlas::FindTexture(v.get<std::string>(), &error);
    if (out == nullptr) ctx.Fail(error);
}

}  // namespace Engine
