/*
 * Stores material properties in a flat list keyed by name and kind, and builds materials from JSON
 * files. Setters go through Slot, which adds a missing entry, while getters go through
 * FindProperty and fall back to a default without adding anything. Load checks the cache, then
 * reads the file, hands the text to Parse, and names and caches the result. Callers loading the
 * same name share one object, so a change made by one is seen by the others.
 */
#include "engine/render/Material.h"

#include <cstring>
#include <map>

#include "engine/core/JsonFile.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/Sprite.h"

namespace Engine {
namespace {
// A function-local static is built on first use, so loading works even during another file's
// static initialisation.
std::map<std::string, MaterialRef>& Cache() {
    static std::map<std::string, MaterialRef> cache;
    return cache;
}

// GetTexture returns a reference, so the unset case needs an object that outlives the call.
const TextureRef NO_TEXTURE;

// Three numbers leave alpha at 1, so [1, 0, 0] is opaque red. The array form writes out only after
// every element has converted.
bool ReadColor(const Json& v, Color& out) {
    if (v.is_string()) return Color::TryParseHex(v.get<std::string>().c_str(), out);
    if (!v.is_array() || v.size() < 3 || v.size() > 4) return false;
    float c[4] = {0, 0, 0, 1};
    for (std::size_t i = 0; i < v.size(); ++i)
        if (!JsonFile::ToFloat(v[i], c[i])) return false;
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

// If only the second number is bad, out.x has already been overwritten, so use out only when this
// returns true.
bool ReadVector(const Json& v, Vector2& out) {
    return v.is_array() && v.size() == 2 && JsonFile::ToFloat(v[0], out.x) && JsonFile::ToFloat(v[1], out.y);
}

}  // namespace

// Only the shader's address is kept, so the shader must outlive the material and its copies.
Material::Material(const Shader& shader) : shader(&shader) {}

// The suffix is added on every copy, so copying "Fire (Instance)" gives "Fire (Instance)
// (Instance)".
Material::Material(const Material& other)
    : shader(other.shader), name(other.name + " (Instance)"), properties(other.properties) {}

// Name and kind must both match, so a float and a colour of the same name are separate entries.
// The pointer leads into the vector and may dangle once Slot adds an entry.
const Material::Property* Material::FindProperty(const char* property, Kind kind) const {
    for (const Property& p : properties)
        if (p.kind == kind && p.name == property) return &p;
    return nullptr;
}

// A new entry starts with scale (1, 1) and offset (0, 0), so texture, scale and offset can be set
// in any order. Use the reference at once, since the next added entry may move the storage.
Material::Property& Material::Slot(const char* property, Kind kind) {
    for (Property& p : properties)
        if (p.kind == kind && p.name == property) return p;
    Property& added = properties.emplace_back();
    added.name = property;
    added.kind = kind;
    return added;
}

// Matches any kind. Setting only a texture's scale also creates its entry, so this can be true
// while GetTexture still gives null.
bool Material::HasProperty(const char* property) const {
    for (const Property& p : properties)
        if (p.name == property) return true;
    return false;
}

void Material::SetFloat(const char* property, float value) { Slot(property, Kind::Float).value = value; }

float Material::GetFloat(const char* property) const {
    const Property* p = FindProperty(property, Kind::Float);
    return p == nullptr ? 0.0f : p->value;
}

void Material::SetColor(const char* property, Color value) { Slot(property, Kind::Color).color = value; }

// The fragment shaders multiply by _Color, so its unset value must be white, the factor that
// changes nothing.
Color Material::GetColor(const char* property) const {
    const Property* p = FindProperty(property, Kind::Color);
    if (p != nullptr) return p->color;
    return std::strcmp(property, "_Color") == 0 ? Color::White() : Color::Clear();
}

void Material::SetTexture(const char* property, TextureRef texture) {
    Slot(property, Kind::Texture).texture = std::move(texture);
}

// The reference may point into the property list, so copy it before setting a property that might
// be new.
const TextureRef& Material::GetTexture(const char* property) const {
    const Property* p = FindProperty(property, Kind::Texture);
    return p == nullptr ? NO_TEXTURE : p->texture;
}

void Material::SetTextureScale(const char* property, Vector2 scale) { Slot(property, Kind::Texture).scale = scale; }

Vector2 Material::GetTextureScale(const char* property) const {
    const Property* p = FindProperty(property, Kind::Texture);
    return p == nullptr ? Vector2{1, 1} : p->scale;
}

void Material::SetTextureOffset(const char* property, Vector2 offset) { Slot(property, Kind::Texture).offset = offset; }

Vector2 Material::GetTextureOffset(const char* property) const {
    const Property* p = FindProperty(property, Kind::Texture);
    return p == nullptr ? Vector2{0, 0} : p->offset;
}

// Every caller gets the same mutable object, so a property set on it shows wherever it is used.
const std::shared_ptr<Material>& Material::DefaultSprite() {
    static const std::shared_ptr<Material> material = [] {
        auto m = std::make_shared<Material>(Shader::Default());
        m->SetName("Sprites-Default");
        return m;
    }();
    return material;
}

// The shader is resolved first because the material is built around it. Any bad entry fails the
// whole parse, so a half-filled material is never returned. Unknown top-level keys are ignored,
// and property names are not checked against the shader.
std::shared_ptr<Material> Material::Parse(const std::string& jsonText, std::string* error) {
    auto fail = [error](const std::string& message) {
        if (error != nullptr) *error = message;
        return std::shared_ptr<Material>();
    };
    Json data;
    std::string problem;
    if (!JsonFile::Parse(jsonText, "", data, problem)) return fail(problem);
    if (!data.is_object()) return fail("not a JSON object");
    if (data.contains("shader") && !data["shader"].is_string()) return fail("'shader' must be a shader name");
    // value() throws when the key holds another type, which the string check above rules out. A
    // missing key selects the default shader.
    const std::string shaderName = data.value("shader", Shader::Default().Name());
    const Shader* shader = Shader::Find(shaderName);
    if (shader == nullptr) return fail("unknown shader '" + shaderName + "'");
    auto material = std::make_shared<Material>(*shader);
    // The texture is looked up during parsing, so an unknown name fails here and not at draw time.
    if (data.contains("mainTexture")) {
        if (!data["mainTexture"].is_string()) return fail("'mainTexture' must be a texture name");
        std::string problem;
        TextureRef texture = SpriteAtlas::FindTexture(data["mainTexture"].get<std::string>(), &problem);
        if (texture == nullptr) return fail(problem);
        material->SetMainTexture(texture);
    }
    // Sharing v is fine because a successful ReadVector overwrites both components, so the scale
    // cannot leak into the offset.
    Vector2 v;
    if (data.contains("mainTextureScale")) {
        if (!ReadVector(data["mainTextureScale"], v)) return fail("'mainTextureScale' must be [x, y]");
        material->SetMainTextureScale(v);
    }
    if (data.contains("mainTextureOffset")) {
        if (!ReadVector(data["mainTextureOffset"], v)) return fail("'mainTextureOffset' must be [x, y]");
        material->SetMainTextureOffset(v);
    }
    if (data.contains("floats")) {
        if (!data["floats"].is_object()) return fail("'floats' must be an object");
        for (const auto& [key, value] : data["floats"].items()) {
            float number = 0.0f;
            if (!JsonFile::ToFloat(value, number)) return fail("float '" + key + "' must be a number");
            material->SetFloat(key.c_str(), number);
        }
    }
    if (data.contains("colors")) {
        if (!data["colors"].is_object()) return fail("'colors' must be an object");
        for (const auto& [key, value] : data["colors"].items()) {
            Color c;
            if (!ReadColor(value, c)) return fail("colour '" + key + "' must be \"#RRGGBB[AA]\" or [r, g, b, a]");
            material->SetColor(key.c_str(), c);
        }
    }
    return material;
}

// Only successes are cached, so a failed name is read again on the next call. On a cache hit,
// error is left untouched.
std::shared_ptr<Material> Material::Load(const std::string& name, std::string* error) {
    auto& cache = Cache();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    const std::string path = "materials/" + name + ".json";
    std::string text;
    std::string problem;
    if (!Resources::ReadText(path, text, &problem)) {
        if (error != nullptr) *error = "material '" + name + "' " + problem + " (" + path + ")";
        return nullptr;
    }
    auto material = Parse(text, &problem);
    if (material == nullptr) {
        if (error != nullptr) *error = path + ": " + problem;
        return nullptr;
    }
    // Parse leaves the name empty, so it is set here, before the material is shared.
    material->SetName(name);
    cache[name] = material;
    return material;
}

// Materials still held elsewhere stay alive. The next Load of the same name reads the file again
// and returns a different object, no longer shared with the earlier holders.
void Material::ClearCache() { Cache().clear(); }

// JSON null is a valid "no material" and is not reported, while a name that cannot be loaded
// passes Load's message to the context.
void FieldCodec<MaterialRef>::Read(const Json& v, MaterialRef& out, LoadContext& ctx) {
    if (v.is_null()) {
        out = nullptr;
        return;
    }
    if (!v.is_string()) ctx.Fail("expected a material name");
    std::string error;
    out = Material::Load(v.get<std::string>(), &error);
    if (out == nullptr) ctx.Fail(error);
}

}  // namespace Engine
