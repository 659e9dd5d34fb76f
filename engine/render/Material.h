#pragma once
// A material: a shader plus named float, colour and texture properties. Textures carry a scale and
// an offset ("_MainTex" scale (1, 0.5) shows half the texture's height, stretched).
// Materials are shared by default; a renderer's own copy (RendererComponent::GetMaterial) is made on
// first access, so changing it leaves the shared material alone.
//
// A material file "materials/<Name>.json":
//   {"shader": "Rollfire/Tint", "mainTexture": "Sheet" or "Textures/Sheet.png",
//    "mainTextureScale": [1, 1], "mainTextureOffset": [0, 0],
//    "floats": {"_DissolveAmount": 0}, "colors": {"_Tint": "#FF000000", "_Color": [1, 1, 1, 1]}}

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/scene/FieldCodec.h"

namespace Engine {

class Material {
public:
    explicit Material(const Shader& shader = Shader::Default());
    // A copy with the same shader and properties, named "<name> (Instance)".
    Material(const Material& other);
    Material& operator=(const Material&) = delete;

    // "materials/<name>.json", read once and shared; null with `error` set on failure.
    static std::shared_ptr<Material> Load(const std::string& name, std::string* error = nullptr);
    static std::shared_ptr<Material> Parse(const std::string& jsonText, std::string* error);
    static void ClearCache();
    // The plain sprite material shared by renderers without one.
    static const std::shared_ptr<Material>& DefaultSprite();

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    const Shader& GetShader() const { return *shader; }
    void SetShader(const Shader& value) { shader = &value; }

    bool HasProperty(const char* property) const;
    void SetFloat(const char* property, float value);
    float GetFloat(const char* property) const;  // 0 when unset
    void SetColor(const char* property, Color value);
    Color GetColor(const char* property) const;  // white for "_Color", clear otherwise, when unset
    void SetTexture(const char* property, TextureRef texture);
    const TextureRef& GetTexture(const char* property) const;  // null when unset
    void SetTextureScale(const char* property, Vector2 scale);
    Vector2 GetTextureScale(const char* property) const;
    void SetTextureOffset(const char* property, Vector2 offset);
    Vector2 GetTextureOffset(const char* property) const;

    // "_MainTex" and "_Color".
    const TextureRef& MainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(TextureRef texture) { SetTexture("_MainTex", std::move(texture)); }
    Vector2 MainTextureScale() const { return GetTextureScale("_MainTex"); }
    void SetMainTextureScale(Vector2 scale) { SetTextureScale("_MainTex", scale); }
    Vector2 MainTextureOffset() const { return GetTextureOffset("_MainTex"); }
    void SetMainTextureOffset(Vector2 offset) { SetTextureOffset("_MainTex", offset); }
    Color GetColor() const { return GetColor("_Color"); }
    void SetColor(Color value) { SetColor("_Color", value); }

private:
    enum class Kind { Float, Color, Texture };
    struct Property {
        std::string name;
        Kind kind;
        float value = 0.0f;
        Color color;
        TextureRef texture;
        Vector2 scale{1, 1};
        Vector2 offset{0, 0};
    };
    const Property* FindProperty(const char* property, Kind kind) const;
    Property& Slot(const char* property, Kind kind);

    const Shader* shader;
    std::string name;
    std::vector<Property> properties;
};

using MaterialRef = std::shared_ptr<Material>;

// A material field: the material's name ("materials/<name>.json"), or null for none.
template <>
struct FieldCodec<MaterialRef> {
    static void Read(const Json& v, MaterialRef& out, LoadContext& ctx);
};

}  // namespace Engine
