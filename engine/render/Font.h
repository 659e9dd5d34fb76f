#pragma once
// A glyph atlas rasterised from a system font (DejaVu Sans, regular and bold) at a fixed pixel size;
// texts of any size are drawn from it scaled. Covers printable ASCII and Latin-1; other characters
// draw as '?'. The font folder is /usr/share/fonts/truetype/dejavu, or ROLLFIRE_FONT_DIR.

#include <memory>
#include <string>

#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace Engine {

enum class FontStyle { Normal, Bold };

struct Glyph {
    float x0, y0, x1, y1;  // quad relative to the pen on the baseline, in atlas pixels (y up)
    float u0, v0, u1, v1;  // texture coordinates
    float advance;         // atlas pixels
};

class Font {
public:
    static constexpr float ATLAS_PIXEL_SIZE = 48.0f;

    // The shared font of that style, loaded on first use; null (error logged) when the file is missing.
    static const Font* Get(FontStyle style);
    // Loads any TrueType file (tests).
    static std::unique_ptr<Font> LoadFile(const std::string& path, std::string* error = nullptr);

    const Glyph& GetGlyph(std::uint32_t codepoint) const;
    // In atlas pixels: the distance between baselines, above and below the baseline.
    float LineHeight() const { return lineHeight; }
    float Ascent() const { return ascent; }
    float Descent() const { return descent; }  // positive, below the baseline
    const TextureRef& Atlas() const { return atlas; }
    // The sprite-shader material drawing this font's atlas.
    const MaterialRef& GetMaterial() const { return material; }

    Font() = default;

private:
    static constexpr std::uint32_t FIRST = 32;
    static constexpr std::uint32_t COUNT = 224;  // 32…255
    Glyph glyphs[COUNT] = {};
    float lineHeight = 0.0f;
    float ascent = 0.0f;
    float descent = 0.0f;
    TextureRef atlas;
    MaterialRef material;
};

}  // namespace Engine
