/*
 * Checks how text becomes a measured block and a run of glyph quads. MeasureText returns the
 * block's bounds, line count and glyph count; SubmitText returns the same and also adds four
 * vertices per visible glyph to a RenderQueue. The tests compare the two, or index into the
 * queue's vertices by glyph number times four. Build is called where a test needs draw calls and
 * not just vertices.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/Material.h"
#include "engine/render/TextLayout.h"

namespace Engine {
namespace {

class TextLayoutTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so the tests can dereference the
    // normal font without checking it again.
    void SetUp() override { ASSERT_NE(Font::Get(FontStyle::Normal), nullptr) << "DejaVu Sans is missing"; }

    // Sets just size, anchor and alignment; line spacing keeps its default, which one test changes
    // afterwards.
    static TextStyle Style(float size, TextAnchor anchor = TextAnchor::UpperLeft, TextAlignment alignment = TextAlignment::Left) {
        TextStyle s;
        s.size = size;
        s.anchor = anchor;
        s.alignment = alignment;
        return s;
    }

    // x range of the glyph quads of one line (glyphs [first, first + count)).
    static std::pair<float, float> XRange(const RenderQueue& q, int first, int count) {
        // The starting values lie outside any coordinate used here, so the first vertex replaces
        // both. A count of 0 would return them unchanged, with lo above hi.
        float lo = 1e9f, hi = -1e9f;
        // Each glyph owns four consecutive vertices: glyphs 6 and 7 are vertices 24 to 31.
        for (int i = first * 4; i < (first + count) * 4; ++i) {
            lo = std::min(lo, q.Vertices()[static_cast<std::size_t>(i)].x);
            hi = std::max(hi, q.Vertices()[static_cast<std::size_t>(i)].x);
        }
        return {lo, hi};
    }
};

TEST_F(TextLayoutTest, AnchorPlacesTheNamedPointOfTheBlockAtTheOrigin) {
    const struct {
        TextAnchor anchor;
        float column;  // 0 left, 0.5 centre, 1 right: where the origin sits across the block
        float row;     // 0 top, 0.5 middle, 1 bottom
    } cases[] = {
        {TextAnchor::UpperLeft, 0, 0},      {TextAnchor::UpperCenter, 0.5f, 0}, {TextAnchor::UpperRight, 1, 0},
        {TextAnchor::MiddleLeft, 0, 0.5f},  {TextAnchor::MiddleCenter, 0.5f, 0.5f}, {TextAnchor::MiddleRight, 1, 0.5f},
        {TextAnchor::LowerLeft, 0, 1},      {TextAnchor::LowerCenter, 0.5f, 1}, {TextAnchor::LowerRight, 1, 1},
    };
    for (const auto& c : cases) {
        const TextBlock b = MeasureText(Style(4, c.anchor), "Score\n120");
        const float w = b.max.x - b.min.x, h = b.max.y - b.min.y;
        EXPECT_GT(w, 0.0f);
        // y points up and the origin is the anchor point, so the block extends left by w × column
        // and up by h × row. LowerRight gives min.x = -w and max.y = h, which puts the whole block
        // up and to the left of the origin.
        EXPECT_NEAR(b.min.x, -w * c.column, 1e-4f) << static_cast<int>(c.anchor);
        EXPECT_NEAR(b.max.y, h * c.row, 1e-4f) << static_cast<int>(c.anchor);
        EXPECT_EQ(b.lines, 2);
    }
}

TEST_F(TextLayoutTest, OneLineIsSizeHighAndBlocksScaleWithSize) {
    const TextBlock small = MeasureText(Style(4), "Damage 36");
    const TextBlock big = MeasureText(Style(12), "Damage 36");
    EXPECT_NEAR(small.max.y - small.min.y, 4.0f, 1e-4f);
    // Size 12 against size 4 is a factor of 3, in width as well as in height.
    EXPECT_NEAR((big.max.x - big.min.x) / (small.max.x - small.min.x), 3.0f, 1e-3f);
    TextStyle spaced = Style(4);
    spaced.lineSpacing = 2;
    const float oneLine = MeasureText(Style(4), "a").max.y - MeasureText(Style(4), "a").min.y;
    const float twoTight = MeasureText(Style(4), "a\nb").max.y - MeasureText(Style(4), "a\nb").min.y;
    const float twoSpaced = MeasureText(spaced, "a\nb").max.y - MeasureText(spaced, "a\nb").min.y;
    // Shows that the step between lines is above zero; without this the next check would also pass
    // if both sides were 0.
    EXPECT_GT(twoTight, oneLine);
    // Line spacing stretches the step from line to line, not the height of a line. If one line is
    // h high and the normal step is s, two lines take h + s, and h + 2s at spacing 2. Taking away
    // h leaves 2s against s.
    EXPECT_NEAR(twoSpaced - oneLine, 2 * (twoTight - oneLine), 1e-3f);
}

TEST_F(TextLayoutTest, SubmitsOneQuadPerVisibleGlyphAndMeasuresTheSame) {
    RenderQueue q;
    const TextBlock drawn = SubmitText(q, Style(4), "Hi there", Affine2D::Identity(), 7);
    const TextBlock measured = MeasureText(Style(4), "Hi there");
    EXPECT_EQ(drawn.glyphs, 7);  // the space advances but draws nothing
    EXPECT_EQ(measured.glyphs, 7);
    // Seven visible glyphs of four vertices each.
    EXPECT_EQ(q.Vertices().size(), 28u);
    // Compared exactly, because measuring and submitting the same text in the same style must not
    // drift apart even by rounding.
    EXPECT_EQ(drawn.max.x, measured.max.x);
    // Build turns the submitted quads into draw calls, so it has to come before DrawCalls is read.
    q.Build();
    ASSERT_EQ(q.DrawCalls().size(), 1u);  // one batch on the font atlas
    EXPECT_EQ(q.DrawCalls()[0].texture, Font::Get(FontStyle::Normal)->Atlas().get());
    EXPECT_EQ(q.DrawCalls()[0].sortingOrder, 7);
}

TEST_F(TextLayoutTest, AlignmentPlacesShortLinesInTheBlock) {
    const std::string text = "WWWWWW\nii";  // line 1: glyphs 0–5, line 2: glyphs 6–7
    for (TextAlignment alignment : {TextAlignment::Left, TextAlignment::Center, TextAlignment::Right}) {
        RenderQueue q;
        // The anchor stays at UpperLeft so that the block itself does not move. Alignment then
        // shifts the short second line inside the width set by the six W's.
        const TextBlock b = SubmitText(q, Style(10, TextAnchor::UpperLeft, alignment), text, Affine2D::Identity(), 0);
        // The second line is far narrower than the first, so a wrong alignment would miss by much
        // more than the tolerances below.
        const auto [lo, hi] = XRange(q, 6, 2);
        const float blockCentre = (b.min.x + b.max.x) * 0.5f;
        switch (alignment) {
            case TextAlignment::Left: EXPECT_LT(lo - b.min.x, 1.5f); break;
            case TextAlignment::Center: EXPECT_NEAR((lo + hi) * 0.5f, blockCentre, 1.0f); break;
            case TextAlignment::Right: EXPECT_LT(b.max.x - hi, 1.5f); break;
        }
    }
}

TEST_F(TextLayoutTest, PlacementMovesAndScalesTheGlyphs) {
    RenderQueue plain, placed;
    SubmitText(plain, Style(4), "Go", Affine2D::Identity(), 0);
    // Scales by 2 and then moves by (100, -50): a vertex at (1, 1) ends at (102, -48).
    Affine2D m{2, 0, 0, 2, 100, -50};
    SubmitText(placed, Style(4), "Go", m, 0);
    // Fatal, because the loop uses one index for both lists.
    ASSERT_EQ(plain.Vertices().size(), placed.Vertices().size());
    for (std::size_t i = 0; i < plain.Vertices().size(); ++i) {
        EXPECT_NEAR(placed.Vertices()[i].x, plain.Vertices()[i].x * 2 + 100, 1e-3f);
        EXPECT_NEAR(placed.Vertices()[i].y, plain.Vertices()[i].y * 2 - 50, 1e-3f);
    }
}

TEST_F(TextLayoutTest, Utf8DecodesLatin1AndReplacesTheRest) {
    const Font& font = *Font::Get(FontStyle::Normal);
    RenderQueue q;
    // é is a glyph of its own; € is outside the atlas and a stray byte is malformed: both draw '?'.
    const TextBlock b = SubmitText(q, Style(4), "\xC3\xA9\xE2\x82\xAC\xFFz", Affine2D::Identity(), 0);
    // Seven bytes give four glyphs: the three bytes of € collapse into a single '?' and do not
    // draw one each.
    EXPECT_EQ(b.glyphs, 4);
    const Glyph& e = font.GetGlyph(0xE9);
    const Glyph& question = font.GetGlyph('?');
    // The first vertices of glyphs 0, 1 and 2 are numbers 0, 4 and 8, and each carries the left
    // texture coordinate of its glyph.
    EXPECT_EQ(q.Vertices()[0].u, e.u0);
    EXPECT_EQ(q.Vertices()[4].u, question.u0);
    EXPECT_EQ(q.Vertices()[8].u, question.u0);
    // Compares addresses: a character outside the atlas returns the very same Glyph object as '?'.
    EXPECT_EQ(&font.GetGlyph(0x20AC), &question);
}

TEST_F(TextLayoutTest, AGivenMaterialReplacesTheFontsButKeepsItsAtlas) {
    // The draw call refers to this material by address, so it is declared before the queue and
    // outlives it.
    Material custom;
    RenderQueue q;
    SubmitText(q, Style(4), "A", Affine2D::Identity(), 0, &custom);
    q.Build();
    ASSERT_EQ(q.DrawCalls().size(), 1u);
    EXPECT_EQ(q.DrawCalls()[0].material, &custom);
    EXPECT_EQ(q.DrawCalls()[0].texture, Font::Get(FontStyle::Normal)->Atlas().get());
}

}  // namespace
}  // namespace Engine
