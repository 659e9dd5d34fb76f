// What the canvas submits to the render queue: quads in hierarchy order, filled images cut,
// group opacity, canvas meshes placed in canvas units.

#include <cmath>

#include "engine/render/CameraView.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderQueue.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasMeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/unit/ui/UiFixture.h"

namespace UiTest {
namespace {

using namespace Engine;

// Tests draw once or more into a queue of their own and then read its vertices, in screen pixels,
// or its batches.
class DrawTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // At 1280 of 1920 pixels the scale is no longer 1, so an expected value that forgets to
        // convert canvas units to pixels shows up as a failure.
        Screen::SetSize(1280, 720);  // canvas units are 2/3 of a pixel
        canvas = &MakeCanvas();
    }

    Image& MakeImage(Transform& parent, const std::string& name, Vector2 position, Vector2 size, Color color) {
        RectTransform& rect = MakeBox(parent, name, position, size);
        Image& image = *rect.Owner().AddComponent<Image>();
        image.color = color;
        return image;
    }

    // Clears first, so a test that draws twice counts only the second picture. It does not build
    // the batches; tests that look at draw calls or indices call Build themselves.
    void Draw() {
        queue.Clear();
        ui->DrawOverlay(queue, CameraView::ScreenSpace(Screen::Width(), Screen::Height()));
    }

    // Lower-left and upper-right corner of the quad starting at vertex `first`.
    void ExpectQuad(std::size_t first, Vector2 min, Vector2 max) {
        // Guards the reads below. A fatal failure here leaves only this helper, not the test that
        // called it.
        ASSERT_GE(queue.Vertices().size(), first + 4);
        const Vertex& ll = queue.Vertices()[first];
        // The four corners go round the quad, so the one two places after the lower left is the
        // upper right. Quad n begins at vertex 4 * n.
        const Vertex& ur = queue.Vertices()[first + 2];
        EXPECT_NEAR(ll.x, min.x, 0.01f);
        EXPECT_NEAR(ll.y, min.y, 0.01f);
        EXPECT_NEAR(ur.x, max.x, 0.01f);
        EXPECT_NEAR(ur.y, max.y, 0.01f);
    }

    Canvas* canvas = nullptr;
    RenderQueue queue;
};

// A parent comes before its children and a child before its parent's next sibling: back, front,
// last. Pixels are 640 or 360 plus 2/3 of the units: back's 600 x 300 becomes 400 x 200 around
// (640, 360), so 440 to 840 by 260 to 460. Front's offset of 150 is 100 pixels from back's middle,
// so its 100 pixels run from 690 to 790.
TEST_F(DrawTest, ImagesAreDrawnInHierarchyOrderInScreenPixels) {
    Image& back = MakeImage(canvas->GetTransform(), "back", {0, 0}, {600, 300}, Color::Red());
    MakeImage(back.GetTransform(), "front", {150, 0}, {150, 150}, Color::Green());
    MakeImage(canvas->GetTransform(), "last", {-600, 0}, {30, 30}, Color::Blue());
    Draw();
    ASSERT_EQ(queue.ItemCount(), 3u);
    ExpectQuad(0, {440, 260}, {840, 460});
    ExpectQuad(4, {690, 310}, {790, 410});
    ExpectQuad(8, {230, 350}, {250, 370});
    EXPECT_EQ(queue.Vertices()[0].r, 255);
    EXPECT_EQ(queue.Vertices()[4].g, 255);
    EXPECT_EQ(queue.Vertices()[8].b, 255);
}

// Origin 0 fills from the left or the bottom, 1 from the right. A case whose max is not right of
// its min means that nothing is drawn. The texture values belong to the corners: u0 and v0 to the
// lower left, u1 and v1 to the upper right.
struct FillCase {
    const char* name;
    FillMethod method;
    int origin;
    float amount;
    Vector2 min, max;  // screen pixels of a 600×60 bar centred on the 1280×720 screen (400×40 px)
    float u0, u1, v0, v1;
};

class FillTest : public DrawTest, public ::testing::WithParamInterface<FillCase> {};

// The texture is cut together with the shape. A quarter of the 400 pixel bar is 440 to 540 with u
// from 0 to 0.25; squeezing would show the whole texture there, with u up to 1.
TEST_P(FillTest, FilledImageIsCutNotSqueezed) {
    const FillCase& c = GetParam();
    Image& bar = MakeImage(canvas->GetTransform(), "bar", {0, 0}, {600, 60}, Color::White());
    bar.imageType = ImageType::Filled;
    bar.fillMethod = c.method;
    bar.fillOrigin = c.origin;
    bar.fillAmount = c.amount;
    Draw();
    if (c.max.x <= c.min.x) {
        // Nothing is queued for an empty bar, so there are no vertices to compare and the test
        // ends here.
        EXPECT_EQ(queue.ItemCount(), 0u);
        return;
    }
    ExpectQuad(0, c.min, c.max);
    EXPECT_NEAR(queue.Vertices()[0].u, c.u0, 1e-4f);
    EXPECT_NEAR(queue.Vertices()[2].u, c.u1, 1e-4f);
    EXPECT_NEAR(queue.Vertices()[0].v, c.v0, 1e-4f);
    EXPECT_NEAR(queue.Vertices()[2].v, c.v1, 1e-4f);
}

// Half from the right keeps the right part of the texture too, u from 0.5 to 1. Vertical 0.75 of
// 40 pixels is 30, so the top is at 370 and v ends at 0.75. An amount of 3 gives the same result
// as 1.
INSTANTIATE_TEST_SUITE_P(Cases, FillTest,
                         ::testing::Values(FillCase{"quarterFromLeft", FillMethod::Horizontal, 0, 0.25f, {440, 340}, {540, 380}, 0, 0.25f, 0, 1},
                                           FillCase{"halfFromRight", FillMethod::Horizontal, 1, 0.5f, {640, 340}, {840, 380}, 0.5f, 1, 0, 1},
                                           FillCase{"fullBar", FillMethod::Horizontal, 0, 1.0f, {440, 340}, {840, 380}, 0, 1, 0, 1},
                                           FillCase{"aboveOneIsFull", FillMethod::Horizontal, 0, 3.0f, {440, 340}, {840, 380}, 0, 1, 0, 1},
                                           FillCase{"verticalFromBottom", FillMethod::Vertical, 0, 0.75f, {440, 340}, {840, 370}, 0, 1, 0, 0.75f},
                                           FillCase{"empty", FillMethod::Horizontal, 0, 0.0f, {0, 0}, {0, 0}, 0, 0, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Shoelace area of the pie's quads, and whether every corner lies on the given side of the middle.
float PieArea(const Vector2 (&quads)[4][4], int count) {
    // The sign is dropped only after the sum, so a quad that wound the other way would take area
    // away and fail the check. A quad with two corners in one place, a triangle, needs no special
    // care.
    float area = 0;
    for (int i = 0; i < count; ++i)
        for (int k = 0; k < 4; ++k) {
            const Vector2& a = quads[i][k];
            const Vector2& b = quads[i][(k + 1) % 4];
            area += (a.x * b.y - b.x * a.y) * 0.5f;
        }
    return std::fabs(area);
}

TEST(RadialFill, PieFollowsTheTurnFromTheTop) {
    struct Case {
        float amount;
        bool anticlockwise;
        int quads;
        float area;   // of the unit square
        Vector2 end;  // where the pie's last edge leaves the square
    } cases[] = {
        {0.0f, false, 0, 0.0f, {0, 0}},
        {1.0f / 12, false, 1, 0.25f * 0.288675f, {0.788675f, 1}},  // 30°: a thin triangle at the top
        {0.125f, false, 1, 0.125f, {1, 1}},                        // 45°: up to the top-right corner
        {0.25f, false, 1, 0.25f, {1, 0.5f}},
        {0.5f, false, 2, 0.5f, {0.5f, 0}},
        {0.625f, false, 3, 0.625f, {0, 0}},
        {1.0f, false, 4, 1.0f, {0.5f, 1}},
        {2.0f, false, 4, 1.0f, {0.5f, 1}},                         // clamped
        {0.25f, true, 1, 0.25f, {0, 0.5f}},                        // anticlockwise: the top-left quarter
        {1.0f / 12, true, 1, 0.25f * 0.288675f, {0.211325f, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.amount << (c.anticlockwise ? " anticlockwise" : ""));
        Vector2 quads[4][4];
        int count = Image::RadialQuads(c.amount, c.anticlockwise, quads);
        ASSERT_EQ(count, c.quads);
        EXPECT_NEAR(PieArea(quads, count), c.area, 1e-4f);
        // With no quads there is no last one, and the index below would be -1.
        if (count == 0) continue;
        // The pie's leading edge ends at corner 3 when it turns clockwise and at corner 1 when it
        // turns the other way.
        const Vector2& end = quads[count - 1][c.anticlockwise ? 1 : 3];
        EXPECT_NEAR(end.x, c.end.x, 1e-4f);
        EXPECT_NEAR(end.y, c.end.y, 1e-4f);
        EXPECT_EQ(quads[0][0], (Vector2{0.5f, 0.5f})) << "every quarter starts at the centre";
    }
}

TEST_F(DrawTest, RadialFilledImageDrawsThePieOnItsRectangle) {
    // 300×300 canvas units in the middle: 200×200 pixels from (540, 260) to (740, 460).
    Image& dial = MakeImage(canvas->GetTransform(), "dial", {0, 0}, {300, 300}, Color::White());
    dial.imageType = ImageType::Filled;
    dial.fillMethod = FillMethod::Radial360;
    dial.fillAmount = 0.5f;
    Draw();
    // Half a turn is two quarters, so two quads of four corners. Clockwise from the top that is
    // the right half, x from 640 to 740, and u runs from 0.5 to 1 there.
    ASSERT_EQ(queue.ItemCount(), 2u);
    ASSERT_EQ(queue.Vertices().size(), 8u);
    for (const Vertex& v : queue.Vertices()) {
        EXPECT_GE(v.x, 640.0f - 0.01f) << "the right half only";
        EXPECT_LE(v.x, 740.0f + 0.01f);
        EXPECT_NEAR(v.u, (v.x - 540.0f) / 200.0f, 1e-4f) << "textured where it lies";
        EXPECT_NEAR(v.v, (v.y - 260.0f) / 200.0f, 1e-4f);
    }
    dial.fillAmount = 0.0f;
    Draw();
    EXPECT_EQ(queue.ItemCount(), 0u);
}

// The panel gets 0.5 from its colour times 0.5 from its group; the child gets 0.5 from each of the
// two groups. Both end at 0.25, which shows that the panel's own colour does not reach the child:
// it would then be 0.125. The tolerance of 1 covers rounding 63.75 to a byte.
TEST_F(DrawTest, CanvasGroupsMultiplyTheirOpacityDownTheHierarchy) {
    Image& panel = MakeImage(canvas->GetTransform(), "panel", {0, 0}, {300, 300}, Color(1, 1, 1, 0.5f));
    panel.Owner().AddComponent<CanvasGroup>()->alpha = 0.5f;
    Image& child = MakeImage(panel.GetTransform(), "child", {0, 0}, {30, 30}, Color::White());
    child.Owner().AddComponent<CanvasGroup>()->alpha = 0.5f;
    Draw();
    ASSERT_EQ(queue.ItemCount(), 2u);
    EXPECT_NEAR(queue.Vertices()[0].a, 255 * 0.25f, 1.0f);
    EXPECT_NEAR(queue.Vertices()[4].a, 255 * 0.25f, 1.0f);
    // Zero opacity removes the panel and its child from the queue altogether, instead of
    // submitting them invisible.
    panel.Owner().GetComponent<CanvasGroup>()->alpha = 0.0f;
    Draw();
    EXPECT_EQ(queue.ItemCount(), 0u);
}

// Two separate switches are tried: "a" has its whole object turned off, "b" only its Image
// component.
TEST_F(DrawTest, InactiveObjectsAndDisabledImagesAreNotDrawn) {
    Image& a = MakeImage(canvas->GetTransform(), "a", {0, 0}, {30, 30}, Color::White());
    Image& b = MakeImage(canvas->GetTransform(), "b", {0, 0}, {30, 30}, Color::White());
    a.Owner().SetActive(false);
    b.SetEnabled(false);
    Draw();
    EXPECT_EQ(queue.ItemCount(), 0u);
}

TEST_F(DrawTest, CanvasSortingOrderComesBeforeHierarchy) {
    canvas->sortingOrder = 5;  // the older canvas sorts above the newer one
    Canvas& below = MakeCanvas("Below");
    below.sortingOrder = 3;
    MakeImage(below.GetTransform(), "world map", {0, 0}, {30, 30}, Color::Blue());
    MakeImage(canvas->GetTransform(), "hud", {0, 0}, {30, 30}, Color::Red());
    Draw();
    // The vertices alone do not tell the drawing order; the indices do, once Build has sorted the
    // items. The first index therefore belongs to the lowest picture, the blue one, and the last
    // to the red one on top. Two quads of two triangles make 12 indices.
    queue.Build();
    ASSERT_EQ(queue.ItemCount(), 2u);
    ASSERT_EQ(queue.BatchedIndices().size(), 12u);
    EXPECT_EQ(queue.Vertices()[queue.BatchedIndices().front()].b, 255);
    EXPECT_EQ(queue.Vertices()[queue.BatchedIndices().back()].r, 255);
}

TEST_F(DrawTest, CanvasMeshIsPlacedInCanvasUnits) {
    RectTransform& chart = MakeBox(canvas->GetTransform(), "radarMesh", {300, 0}, {10, 10});
    auto* renderer = chart.Owner().AddComponent<CanvasMeshRenderer>();
    auto mesh = std::make_shared<Mesh>();
    const Vector3 vertices[] = {{0, 0, 0}, {0, 72.5f, 0}, {60, 0, 0}};
    const int triangles[] = {0, 1, 2};
    mesh->SetVertices(vertices);
    mesh->SetTriangles(triangles);
    renderer->SetMesh(mesh);
    // Makes sure there is at least one material to take the texture, without reducing a larger
    // count.
    renderer->SetMaterialCount(std::max(1, renderer->MaterialCount()));
    auto texture = std::make_shared<Texture>(2, 2, Color::Green());
    renderer->SetTexture(texture);
    Draw();
    queue.Build();
    ASSERT_EQ(queue.DrawCalls().size(), 1u);
    const DrawCall& call = queue.DrawCalls()[0];
    EXPECT_EQ(call.mesh, mesh.get());
    // Sends the mesh's tip through the call's matrix, which must take it straight to screen
    // pixels.
    Vector2 top = call.model.Apply(Vector2{0, 72.5f});
    EXPECT_NEAR(top.x, 640 + 200, 0.01f);
    EXPECT_NEAR(top.y, 360 + 72.5f * 2 / 3, 0.01f);
    EXPECT_EQ(call.material->MainTexture(), texture);
    EXPECT_NE(Material::DefaultSprite()->MainTexture(), texture);  // the shared material is untouched
}

TEST_F(DrawTest, TextIsAnchoredInItsRectangle) {
    // The font comes from the system, so a machine without one skips the test instead of failing
    // it.
    if (Font::Get(FontStyle::Normal) == nullptr) GTEST_SKIP() << "no system font";
    RectTransform& rect = MakeBox(canvas->GetTransform(), "text", {0, 0}, {600, 300});
    Text* text = rect.Owner().AddComponent<Text>();
    text->text = "ATTACK: 10";
    text->fontSize = 60.0f;
    text->alignment = TextAnchor::UpperLeft;
    Draw();
    // The text has ten characters, one of them a space. A wrong count here would mean that the
    // block was cut or that the space drew something.
    ASSERT_EQ(queue.ItemCount(), 10u - 1u);  // one quad per visible glyph, none for the space
    // Both start beyond any real value, so the first vertex replaces them.
    float minX = 1e9f, maxY = -1e9f;
    for (const Vertex& v : queue.Vertices()) {
        minX = std::min(minX, v.x);
        maxY = std::max(maxY, v.y);
    }
    // The block's upper-left corner is the rectangle's (440, 460); glyphs sit just inside it.
    EXPECT_GE(minX, 440.0f - 0.5f);
    // Upper bounds on the gap, to show that the text really sits in the corner. Centred text would
    // start further right, and the 15 pixels at the top leave room between the line's upper edge
    // and the capitals, at a font size of 40 pixels.
    EXPECT_LT(minX, 440.0f + 10.0f);
    EXPECT_LE(maxY, 460.0f + 0.5f);
    EXPECT_GT(maxY, 460.0f - 15.0f);
}

}  // namespace
}  // namespace UiTest
