/*
 * Rasterises a TrueType file into one atlas texture with stb_truetype and serves glyph lookups
 * from a fixed table. LoadFile does the work, and Get keeps one result per style. stb measures y
 * downwards, so metrics, quads and image rows are flipped to y up on the way in.
 */
#include "engine/render/Font.h"

#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include <cstdlib>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace Engine {
namespace {
constexpr const char* DEFAULT_FONT_DIR = "/usr/share/fonts/truetype/dejavu";

std::string FontPath(FontStyle style) {
    const char* dir = std::getenv("ROLLFIRE_FONT_DIR");
    // An empty variable counts as unset.
    std::string base = dir != nullptr && dir[0] != '\0' ? dir : DEFAULT_FONT_DIR;
    return base + (style == FontStyle::Bold ? "/DejaVuSans-Bold.ttf" : "/DejaVuSans.ttf");
}
}  // namespace

std::unique_ptr<Font> Font::LoadFile(const std::string& path, std::string* error) {
    auto fail = [&](const std::string& message) {
        if (error != nullptr) *error = message;
        return std::unique_ptr<Font>();
    };
    // stb keeps pointers into these bytes instead of copying them, so data must live until packing
    // is done.
    std::string data;
    if (!Resources::ReadFile(path, data)) return fail("font '" + path + "' not found");
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
    stbtt_fontinfo info;
    if (stbtt_InitFont(&info, bytes, stbtt_GetFontOffsetForIndex(bytes, 0)) == 0) return fail("font '" + path + "' is not a TrueType font");

    auto font = std::make_unique<Font>();
    const float scale = stbtt_ScaleForPixelHeight(&info, ATLAS_PIXEL_SIZE);
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    font->ascent = static_cast<float>(ascent) * scale;
    font->descent = static_cast<float>(-descent) * scale;
    // stb reports descent as negative, so subtracting it adds. Ascent 900, descent -200 and gap 0
    // give 1100 units, which the scale turns into 48 pixels.
    font->lineHeight = static_cast<float>(ascent - descent + lineGap) * scale;

    std::vector<stbtt_packedchar> packed(COUNT);
    std::vector<unsigned char> alpha;
    int size = 512;
    // Tries 512, 1024, 2048 and 4096 until all glyphs fit, with a cleared buffer each time so that
    // nothing remains of a failed attempt.
    for (;; size *= 2) {
        if (size > 4096) return fail("font '" + path + "' does not fit a glyph atlas");
        alpha.assign(static_cast<std::size_t>(size) * static_cast<std::size_t>(size), 0);
        stbtt_pack_context pack;
        if (stbtt_PackBegin(&pack, alpha.data(), size, size, 0, 2, nullptr) == 0) return fail("glyph packing failed");
        const int ok = stbtt_PackFontRange(&pack, bytes, 0, ATLAS_PIXEL_SIZE, static_cast<int>(FIRST), static_cast<int>(COUNT), packed.data());
        stbtt_PackEnd(&pack);
        if (ok != 0) break;
    }

    // A white image whose alpha is the coverage, rows bottom-up like every texture.
    auto atlas = std::make_shared<Texture>(size, size, Color(1, 1, 1, 0));
    std::uint8_t* px = atlas->MutablePixels();
    // stb's row 0 is the top one and goes to row size - 1. The + 3 picks the alpha byte of each
    // pixel.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            px[(static_cast<std::size_t>(size - 1 - y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)) * 4 + 3] =
                alpha[static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)];
    atlas->Apply();
    atlas->SetName(path);
    const float inv = 1.0f / static_cast<float>(size);
    for (std::uint32_t i = 0; i < COUNT; ++i) {
        const stbtt_packedchar& c = packed[i];
        // Negating swaps top and bottom: yoff -35 and yoff2 2 become y0 -2 and y1 35. The v
        // coordinates are mirrored in the same way to match the flipped rows.
        font->glyphs[i] = Glyph{c.xoff, -c.yoff2, c.xoff2, -c.yoff,
                                c.x0 * inv, 1.0f - c.y1 * inv, c.x1 * inv, 1.0f - c.y0 * inv, c.xadvance};
    }
    font->atlas = atlas;
    font->material = std::make_shared<Material>(Shader::Default());
    font->material->SetName("Font " + path);
    font->material->SetMainTexture(atlas);
    return font;
}

const Font* Font::Get(FontStyle style) {
    static std::unique_ptr<Font> fonts[2];
    static bool tried[2] = {false, false};
    const int i = style == FontStyle::Bold ? 1 : 0;
    if (!tried[i]) {
        // Set before loading, so a missing font is logged once per style and not searched for
        // again with every text.
        tried[i] = true;
        std::string error;
        fonts[i] = LoadFile(FontPath(style), &error);
        if (fonts[i] == nullptr) Log::Error(error);
    }
    return fonts[i].get();
}

const Glyph& Font::GetGlyph(std::uint32_t codepoint) const {
    // Codes 127 to 159 are control characters inside the table's range, so they need their own
    // test. '?' is 63 and lands on entry 31.
    if (codepoint < FIRST || codepoint >= FIRST + COUNT || (codepoint >= 127 && codepoint < 160)) codepoint = '?';
    return glyphs[codepoint - FIRST];
}

}  // namespace Engine
