/*
 * Checks sprites from their JSON description to the vertices they produce. The atlas tests parse
 * JSON against a 200 × 100 texture and check the resulting rectangles, texture coordinates and
 * sizes, or the error text when parsing is refused. The renderer tests submit one SpriteRenderer
 * straight into a queue, with no frame run, and compare the four corners with positions worked out
 * by hand.
 */
#include <gtest/gtest.h>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/LoadError.h"
#include "tests/unit/render/RenderFixture.h"

namespace Engine {
namespace {

TEST(SpriteAtlas, RectanglesFromTheTopLeftBecomeBottomLeftWithTexCoords) {
    auto texture = std::make_shared<Texture>(200, 100);
    std::string error;
    auto atlas = SpriteAtlas::Parse(R"({"pixelsPerUnit": 20, "sprites": {
        "head": {"rect": [10, 0, 40, 20], "pivot": [0.5, 0]},
        "foot": {"rect": [0, 80, 20, 20]}}})", texture, &error);
    ASSERT_NE(atlas, nullptr) << error;
    SpriteRef head = atlas->Find("head");
    ASSERT_NE(head, nullptr);
    // The JSON counts y from the top and Rect() from the bottom: 100 - 0 - 20 = 80.
    EXPECT_EQ(head->Rect().y, 80.0f);  // the top 20 rows of a 100-row image
    // Texture coordinates are the flipped rectangle divided by the image size: 10 / 200 = 0.05 and
    // 80 / 100 = 0.8 here, then 50 / 200 = 0.25 and 100 / 100 = 1 for the opposite corner.
    EXPECT_EQ(head->Uv0(), Vector2(0.05f, 0.8f));
    EXPECT_EQ(head->Uv1(), Vector2(0.25f, 1.0f));
    EXPECT_EQ(head->Pivot(), Vector2(0.5f, 0));
    // 40 × 20 pixels at 20 pixels per unit.
    EXPECT_EQ(head->Size(), Vector2(2, 1));
    SpriteRef foot = atlas->Find("foot");
    // The bottom rows of the image: 100 - 80 - 20 = 0.
    EXPECT_EQ(foot->Rect().y, 0.0f);
    EXPECT_EQ(foot->Pivot(), Vector2(0.5f, 0.5f));  // the centre by default
}

TEST(SpriteAtlas, BadAtlasesAreRefusedWithTheSpriteNamed) {
    // Each case must yield no atlas and an error containing `reason`, which is a fragment and not
    // the whole message. Sprite b reaches x = 190 + 20 = 210 in an image 200 wide. 1e39 fits a
    // double but not a float, so the atlas code has to reject it, while 1e400 exceeds a double as
    // well and is stopped by the JSON reader.
    const struct {
        const char* json;
        const char* reason;
    } cases[] = {
        {R"({"sprites": {"a": {"rect": [0, 0, 10]}}})", "sprite 'a': 'rect'"},
        {R"({"sprites": {"b": {"rect": [190, 0, 20, 10]}}})", "sprite 'b': rect lies outside"},
        {R"({"sprites": {"c": {"rect": [0, 0, 0, 10]}}})", "sprite 'c': rect lies outside"},
        {R"({"sprites": {"d": {"rect": [0, 0, 5, 5], "pivot": 1}}})", "sprite 'd': 'pivot'"},
        {R"({"pixelsPerUnit": 0})", "pixelsPerUnit"},
        {"nonsense", "not a JSON object"},
        // Values of the wrong kind or beyond a float are refused, never thrown or made infinite.
        {R"({"pixelsPerUnit": "many"})", "pixelsPerUnit must be a number above 0"},
        {R"({"pixelsPerUnit": 1e39})", "pixelsPerUnit must be a number above 0"},
        {R"({"filter": 3})", "'filter' must be"},
        {R"({"sprites": {"e": {"rect": [0, 0, 1e39, 10]}}})", "sprite 'e': 'rect'"},
        {R"({"sprites": {"f": {"rect": [0, 0, 5, 5], "pivot": [0.5, 1e39]}}})", "sprite 'f': 'pivot'"},
        {R"({"sprites": {"g": {"rect": [0, 0, 5, 5], "pixelsPerUnit": "x"}}})", "sprite 'g': pixelsPerUnit"},
        {R"({"sprites": {"h": {"rect": [0, 0, 5, 5], "pixelsPerUnit": 0}}})", "sprite 'h': pixelsPerUnit"},
        {"{\"sprites\": {\"i\": {\"rect\": [0, 0, 1e400, 5]}}}", "number overflow parsing '1e400'"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(SpriteAtlas::Parse(c.json, std::make_shared<Texture>(200, 100), &error), nullptr) << c.json;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.json << " gave: " << error;
    }
}

TEST(SpriteAtlas, AMissingSheetIsAFieldErrorNamingIt) {
    LoadContext ctx("scenes/Test.json");
    SpriteRef sprite;
    try {
        // The part before '#' names the sheet and the part after it the sprite. Reading must throw
        // a LoadError; returning normally reaches FAIL, and an exception of another type is not
        // caught here and fails the test too.
        FieldCodec<SpriteRef>::Read(Json("NoSuchSheet#head"), sprite, ctx);
        FAIL() << "no error";
    } catch (const LoadError& e) {
        EXPECT_NE(std::string(e.what()).find("NoSuchSheet"), std::string::npos) << e.what();
    }
}

// Calls Submit directly and reads the queue without building it, so the vertices are seen just as
// the renderer wrote them.
class SpriteRendererQuad : public NullRenderTest {
protected:
    // The submitted quad's corners: lower-left, lower-right, upper-right, upper-left.
    std::vector<Vertex> Corners(SpriteRenderer& r) {
        RenderQueue queue;
        r.Submit(queue);
        // Returned by value, since the queue ends with this call.
        return queue.Vertices();
    }
};

TEST_F(SpriteRendererQuad, SizeComesFromPixelsPerUnitAroundThePivot) {
    auto* r = SceneObject::Create("s")->AddComponent<SpriteRenderer>();
    r->sprite = MakeSprite(40, 20, {0.25f, 0});
    r->GetTransform().SetPosition({100, 50, 0});
    const auto v = Corners(*r);
    ASSERT_EQ(v.size(), 4u);
    EXPECT_FLOAT_EQ(v[0].x, 99.5f);  // 2 × 1 units, pivot a quarter from the left on the bottom edge
    EXPECT_FLOAT_EQ(v[0].y, 50.0f);
    // The pivot lies 0.25 × 2 = 0.5 units from the left edge, so the right edge is 1.5 units
    // beyond the position at 101.5, and the top edge is 1 unit above it.
    EXPECT_FLOAT_EQ(v[2].x, 101.5f);
    EXPECT_FLOAT_EQ(v[2].y, 51.0f);
}

TEST_F(SpriteRendererQuad, TransformScalesAndRotates) {
    auto* r = SceneObject::Create("s")->AddComponent<SpriteRenderer>();
    r->sprite = MakeSprite(20, 20);
    // Unequal scales make the order of operations visible. The corner (-0.5, -0.5) is scaled to
    // (-2, -1) and then turned to (1, -2); turning before scaling would give (2, -1) instead.
    r->GetTransform().SetLocalScale({4, 2, 1});
    r->GetTransform().SetAngle(90);
    const auto v = Corners(*r);
    // Lower-left corner (-2, -1) turned a quarter anticlockwise is (1, -2).
    EXPECT_NEAR(v[0].x, 1.0f, 1e-5f);
    EXPECT_NEAR(v[0].y, -2.0f, 1e-5f);
}

TEST_F(SpriteRendererQuad, FlipMirrorsAboutThePivotAndKeepsTexCoords) {
    auto* r = SceneObject::Create("s")->AddComponent<SpriteRenderer>();
    // A pivot on the left edge makes the flip easy to see: the sprite spans x from 0 to 2 before
    // it and from 0 to -2 after it.
    r->sprite = MakeSprite(40, 20, {0, 0});
    r->flipX = true;
    r->color = Color(1, 0, 0, 0.5f);
    const auto v = Corners(*r);
    EXPECT_FLOAT_EQ(v[0].x, 0.0f);
    EXPECT_FLOAT_EQ(v[1].x, -2.0f);  // the right edge went to the left of the pivot
    // The corner moves but keeps its texture coordinate, which is what mirrors the picture.
    EXPECT_EQ(v[1].u, 1.0f);
    EXPECT_EQ(v[0].r, 255);
    EXPECT_EQ(v[0].g, 0);
    // 0.5 × 255 = 127.5, rounded up to 128.
    EXPECT_EQ(v[0].a, 128);
}

TEST_F(SpriteRendererQuad, NoSpriteDrawsNothing) {
    // The sprite is left unset, and Submit has to cope with that by adding no vertices.
    auto* r = SceneObject::Create("s")->AddComponent<SpriteRenderer>();
    EXPECT_TRUE(Corners(*r).empty());
}

}  // namespace
}  // namespace Engine
