/*
 * Lays out text in two passes. Layout first finds the block's size from its widest line and line
 * count, then its top left corner from the anchor. SubmitText walks the text again with a pen and
 * a baseline, y pointing up, and queues a quad for each glyph that has a width. MeasureText shares
 * the first pass, so both give the same rectangle. Without a font both return an empty block with
 * zero lines.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>

namespace Engine {
namespace {
// The next code point of UTF-8 text; malformed bytes read as '?'.
std::uint32_t NextCodepoint(std::string_view text, std::size_t& i) {
    // The caller must ensure i is inside the text. At least this one byte is consumed, so loops
    // over the text end even on malformed input.
    const auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80) return lead;
    int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (extra < 0) return '?';
    // Keeps the payload bits of the lead byte: for 0xE2, extra is 2 and the mask is 0x0F.
    std::uint32_t cp = lead & (0x3Fu >> extra);
    for (; extra > 0; --extra) {
        // The offending byte is not consumed, so a newline after a cut-off sequence still breaks
        // the line.
        if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return '?';
        cp = cp << 6 | (static_cast<unsigned char>(text[i++]) & 0x3Fu);
    }
    return cp;
}

struct Metrics {
    const Font* font;
    float scale;
    float lineAdvance;
};

Metrics MetricsOf(const Font& font, const TextStyle& style) {
    const float em = font.Ascent() + font.Descent();
    // Scales font units so that ascent plus descent equals the style's size: ascent 24, descent 8
    // and size 16 give 0.5. A font without height gets scale 0 instead of a division by zero.
    const float scale = em > 0.0f ? style.size / em : 0.0f;
    return {&font, scale, font.LineHeight() * scale * style.lineSpacing};
}

// Width of the line starting at byte `start` (up to '\n' or the end).
float LineWidth(const Metrics& m, std::string_view text, std::size_t start) {
    float width = 0.0f;
    for (std::size_t i = start; i < text.size() && text[i] != '\n';) width += m.font->GetGlyph(NextCodepoint(text, i)).advance;
    return width * m.scale;
}

TextBlock Layout(const TextStyle& style, std::string_view text, const Metrics& m, float& left, float& top) {
    TextBlock block;
    float width = 0.0f;
    block.lines = 1;
    // Empty text still counts as one line, and a trailing newline adds an empty one.
    for (std::size_t i = 0;; ++block.lines) {
        width = std::max(width, LineWidth(m, text, i));
        i = text.find('\n', i);
        if (i == std::string_view::npos) break;
        ++i;
    }
    // Line spacing applies only between lines: three lines of size 1 with an advance of 1.2 are
    // 3.4 tall.
    const float height = static_cast<float>(block.lines - 1) * m.lineAdvance + style.size;
    // Relies on the order of TextAnchor, three columns by three rows. LowerRight is 8, so column 2
    // and row 2: left is -width and top is height, which puts the lower right corner at the
    // origin.
    const int column = static_cast<int>(style.anchor) % 3;
    const int row = static_cast<int>(style.anchor) / 3;
    left = -width * 0.5f * static_cast<float>(column);
    top = height * 0.5f * static_cast<float>(row);
    block.min = {left, top - height};
    block.max = {left + width, top};
    return block;
}

float LineStart(const TextStyle& style, float left, float blockWidth, float lineWidth) {
    switch (style.alignment) {
        case TextAlignment::Center: return left + (blockWidth - lineWidth) * 0.5f;
        case TextAlignment::Right: return left + blockWidth - lineWidth;
        case TextAlignment::Left: break;
    }
    return left;
}
}  // namespace

TextBlock MeasureText(const TextStyle& style, std::string_view text) {
    const Font* font = Font::Get(style.fontStyle);
    if (font == nullptr) return {};
    float left = 0.0f, top = 0.0f;
    TextBlock block = Layout(style, text, MetricsOf(*font, style), left, top);
    for (std::size_t i = 0; i < text.size();) {
        const Glyph& g = font->GetGlyph(NextCodepoint(text, i));
        if (g.x1 > g.x0) ++block.glyphs;
    }
    return block;
}

TextBlock SubmitText(RenderQueue& queue, const TextStyle& style, std::string_view text, const Affine2D& placement,
                     int sortingOrder, const Material* material) {
    const Font* font = Font::Get(style.fontStyle);
    if (font == nullptr) return {};
    const Metrics m = MetricsOf(*font, style);
    float left = 0.0f, top = 0.0f;
    TextBlock block = Layout(style, text, m, left, top);
    const float blockWidth = block.max.x - block.min.x;
    const Material& mat = material != nullptr ? *material : *font->GetMaterial();
    const Texture* atlas = font->Atlas().get();
    Vertex quad[4];
    for (Vertex& v : quad) v.SetColor(style.color);

    // The block's top is the first line's ascent, so its baseline lies one scaled ascent lower.
    float baseline = top - font->Ascent() * m.scale;
    float pen = LineStart(style, left, blockWidth, LineWidth(m, text, 0));
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '\n') {
            ++i;
            baseline -= m.lineAdvance;
            // The new line is measured before its glyphs are placed, because centre and right
            // alignment need its full width.
            pen = LineStart(style, left, blockWidth, LineWidth(m, text, i));
            continue;
        }
        const Glyph& g = font->GetGlyph(NextCodepoint(text, i));
        // A glyph without width, such as a blank, queues nothing but still moves the pen below.
        if (g.x1 > g.x0) {
            const float x0 = pen + g.x0 * m.scale, x1 = pen + g.x1 * m.scale;
            const float y0 = baseline + g.y0 * m.scale, y1 = baseline + g.y1 * m.scale;
            const Vector2 p[4] = {placement.Apply(x0, y0), placement.Apply(x1, y0), placement.Apply(x1, y1), placement.Apply(x0, y1)};
            const float u[4] = {g.u0, g.u1, g.u1, g.u0};
            const float v[4] = {g.v0, g.v0, g.v1, g.v1};
            for (int k = 0; k < 4; ++k) {
                quad[k].x = p[k].x;
                quad[k].y = p[k].y;
                quad[k].u = u[k];
                quad[k].v = v[k];
            }
            queue.AddQuad(mat, atlas, sortingOrder, quad);
            ++block.glyphs;
        }
        pen += g.advance * m.scale;
    }
    return block;
}

}  // namespace Engine
