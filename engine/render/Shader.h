#pragma once
// The built-in shaders, by name. Every one reads "_MainTex" (with its scale and offset), "_Color" and
// the vertex colour:
//   "Sprites/Default"       texture × vertex colour × _Color
//   "Rollfire/Tint"         the same, then blended towards "_Tint".rgb by "_Tint".a
//   "Rollfire/Dissolve"     "_DissolveAmount" 1 = fully dissolved, ≤ 0 = fully visible, with a
//                           glowing edge ("_EdgeColor", "_EdgeWidth") and "_NoiseScale"
//   "Rollfire/EmissiveLine" texture × colour × "_EmissionColor" × "_Intensity", drawn additively

#include <string>

namespace Engine {

enum class ShaderKind { Sprite, Tint, Dissolve, EmissiveLine };
enum class BlendMode { Alpha, Additive };

class Shader {
public:
    // The shader of that name, or null.
    static const Shader* Find(const std::string& name);
    static const Shader& Default();

    const std::string& Name() const { return name; }
    ShaderKind Kind() const { return kind; }
    BlendMode Blend() const { return blend; }

    Shader(std::string name, ShaderKind kind, BlendMode blend) : name(std::move(name)), kind(kind), blend(blend) {}

private:
    std::string name;
    ShaderKind kind;
    BlendMode blend;
};

}  // namespace Engine
