/*
 * Supplies the GLSL text for one vertex stage and four fragment stages, picked by shader kind. The
 * fragment bodies share a common header, joined by string literal concatenation, whose inputs
 * match the vertex outputs by name. Each body starts from texture times vertex colour times _Color
 * and then applies its own effect, if it has one.
 */
#include "engine/render/GlShaders.h"

namespace Engine {
namespace {
// v_RawUv carries the coordinates before scale and offset, so the dissolve noise stays fixed to
// the mesh while the texture scrolls or tiles. With u_View scale 0.1 and offset -1, position 10
// lands at clip 0.
const char* const VERTEX = R"(
layout(location = 0) in vec2 a_Position;
layout(location = 1) in vec2 a_Uv;
layout(location = 2) in vec4 a_Color;
uniform vec4 u_View;        // xy: scale, zw: offset from view space to clip space
uniform vec4 _MainTex_ST;   // xy: texture scale, zw: texture offset
out vec2 v_Uv;
out vec2 v_RawUv;
out vec4 v_Color;
void main() {
    gl_Position = vec4(a_Position * u_View.xy + u_View.zw, 0.0, 1.0);
    v_Uv = a_Uv * _MainTex_ST.xy + _MainTex_ST.zw;
    v_RawUv = a_Uv;
    v_Color = a_Color;
}
)";

// GLSL ES gives fragment floats no default precision, so the precision line must come before the
// float inputs.
#define FRAGMENT_COMMON                 \
    "precision highp float;\n"          \
    "in vec2 v_Uv;\n"                   \
    "in vec2 v_RawUv;\n"                \
    "in vec4 v_Color;\n"                \
    "uniform sampler2D _MainTex;\n"     \
    "uniform vec4 _Color;\n"            \
    "layout(location = 0) out vec4 o_Color;\n"

const char* const SPRITE = FRAGMENT_COMMON R"(
void main() { o_Color = texture(_MainTex, v_Uv) * v_Color * _Color; }
)";

// _Tint.a is the mix weight: 0 keeps the sprite's colour and 1 replaces it with _Tint.rgb. The
// sprite's own alpha is kept, so its outline survives.
const char* const TINT = FRAGMENT_COMMON R"(
uniform vec4 _Tint;
void main() {
    vec4 c = texture(_MainTex, v_Uv) * v_Color * _Color;
    o_Color = vec4(mix(c.rgb, _Tint.rgb, _Tint.a), c.a);
}
)";

// Value noise over the mesh's texture coordinates decides which fragments are gone; a band just
// above the threshold glows. The band narrows to nothing as the amount reaches 0.
const char* const DISSOLVE = FRAGMENT_COMMON R"(
uniform float _DissolveAmount;
uniform float _EdgeWidth;
uniform float _NoiseScale;
uniform vec4 _EdgeColor;
float Hash(vec2 p) {
    p = fract(p * vec2(123.34, 456.21));
    p += dot(p, p + 45.32);
    return fract(p.x * p.y);
}
float Noise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(Hash(i), Hash(i + vec2(1.0, 0.0)), f.x), mix(Hash(i + vec2(0.0, 1.0)), Hash(i + vec2(1.0, 1.0)), f.x), f.y);
}
void main() {
    vec4 c = texture(_MainTex, v_Uv) * v_Color * _Color;
    float n = Noise(v_RawUv * _NoiseScale);
    if (_DissolveAmount >= 1.0 || n < _DissolveAmount) discard;
    float edge = min(_EdgeWidth, max(_DissolveAmount, 0.0));
    if (n < _DissolveAmount + edge) c.rgb = mix(c.rgb, _EdgeColor.rgb, _EdgeColor.a);
    o_Color = c;
}
)";

// _Intensity scales rgb only, so brightening a line leaves its alpha unchanged.
const char* const EMISSIVE_LINE = FRAGMENT_COMMON R"(
uniform vec4 _EmissionColor;
uniform float _Intensity;
void main() {
    vec4 c = texture(_MainTex, v_Uv) * v_Color * _Color * _EmissionColor;
    o_Color = vec4(c.rgb * _Intensity, c.a);
}
)";
#undef FRAGMENT_COMMON
}  // namespace

const char* GlVertexShaderSource() { return VERTEX; }

// Sprite shares the final return, so a value outside the enum also gets the plain sprite source.
const char* GlFragmentShaderSource(ShaderKind kind) {
    switch (kind) {
        case ShaderKind::Tint: return TINT;
        case ShaderKind::Dissolve: return DISSOLVE;
        case ShaderKind::EmissiveLine: return EMISSIVE_LINE;
        case ShaderKind::Sprite: break;
    }
    return SPRITE;
}

}  // namespace Engine
