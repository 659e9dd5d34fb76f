// Anchors, pivots and the canvas scaler at several screen sizes.

#include "engine/render/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "tests/unit/ui/UiFixture.h"

namespace UiTest {
namespace {

using namespace Engine;

// Checks where rectangles end up on the screen after layout, and the scale factor that turns
// canvas units into pixels. The parameterised tests take their numbers from tables: one feeds a
// bare scaler, the other sets the screen size, lays out one rectangle and compares its pixel box.
// The remaining tests cover nesting, screen changes, direct moves of the transform, a camera
// canvas and rotation. Frame brings the layout up to date, so it comes after the setup and before
// a box is read. Boxes have y going up, with the minimum at the bottom left.
constexpr float EPS = 0.01f;

void ExpectBox(const ScreenBox& box, Vector2 min, Vector2 max) {
    EXPECT_NEAR(box.min.x, min.x, EPS);
    EXPECT_NEAR(box.min.y, min.y, EPS);
    EXPECT_NEAR(box.max.x, max.x, EPS);
    EXPECT_NEAR(box.max.y, max.y, EPS);
}

struct ScalerCase {
    Vector2 screen;
    float match;
    CanvasScaleMode mode;
    float expected;
};

// Needs no canvas, since ScaleFactor works from the screen size passed to it.
class ScalerTest : public ::testing::TestWithParam<ScalerCase> {};

TEST_P(ScalerTest, FactorFromScreenAndReference) {
    const ScalerCase& c = GetParam();
    CanvasScaler scaler;
    scaler.mode = c.mode;
    scaler.matchWidthOrHeight = c.match;
    // Set for every case, though just the ConstantPixelSize one expects it back; in the other
    // modes a 1.5 leaking into the result would show.
    scaler.scaleFactor = 1.5f;
    EXPECT_NEAR(scaler.ScaleFactor(c.screen), c.expected, 1e-4f);
}

// A match of 0.5 does not average the two ratios: 4/3 and 1 give sqrt(4/3) = 1.1547, where a plain
// mean would give 1.1667. On 3840×2160 both ratios are 2, so the match of 0.3 makes no difference.
// MatchByAspect takes the smaller ratio: 1024×768 gives 0.533 by width and 0.711 by height, so
// 0.533 is used.
INSTANTIATE_TEST_SUITE_P(Screens, ScalerTest,
                         ::testing::Values(ScalerCase{{1920, 1080}, 0.0f, CanvasScaleMode::ScaleWithScreenSize, 1.0f},
                                           ScalerCase{{3840, 2160}, 0.3f, CanvasScaleMode::ScaleWithScreenSize, 2.0f},
                                           ScalerCase{{1280, 720}, 1.0f, CanvasScaleMode::ScaleWithScreenSize, 2.0f / 3.0f},
                                           // wider than the reference: width says 4/3, height says 1
                                           ScalerCase{{2560, 1080}, 0.0f, CanvasScaleMode::ScaleWithScreenSize, 4.0f / 3.0f},
                                           ScalerCase{{2560, 1080}, 1.0f, CanvasScaleMode::ScaleWithScreenSize, 1.0f},
                                           ScalerCase{{2560, 1080}, 0.5f, CanvasScaleMode::ScaleWithScreenSize, 1.1547005f},
                                           ScalerCase{{1080, 1920}, 0.0f, CanvasScaleMode::ScaleWithScreenSize, 0.5625f},
                                           ScalerCase{{800, 600}, 0.0f, CanvasScaleMode::ConstantPixelSize, 1.5f},
                                           // by aspect: the whole reference always fits, turned for portrait
                                           ScalerCase{{2340, 1080}, 0.0f, CanvasScaleMode::MatchByAspect, 1.0f},
                                           ScalerCase{{1024, 768}, 0.0f, CanvasScaleMode::MatchByAspect, 1024.0f / 1920.0f},
                                           ScalerCase{{1080, 1920}, 0.0f, CanvasScaleMode::MatchByAspect, 1.0f},
                                           ScalerCase{{768, 1024}, 0.0f, CanvasScaleMode::MatchByAspect, 1024.0f / 1920.0f},
                                           ScalerCase{{3840, 2160}, 0.0f, CanvasScaleMode::MatchByAspect, 2.0f}));

struct AnchorCase {
    int screenW, screenH;
    // The position is the offset of the pivot from its anchor point. The size is added to the box
    // between the anchors, so it is the plain size when both anchors are the same point. Both are
    // in canvas units.
    Vector2 anchorMin, anchorMax, pivot, position, size;
    Vector2 expectedMin, expectedMax;  // screen pixels
};

class AnchorLayoutTest : public UiFixture, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(AnchorLayoutTest, ScreenRectangle) {
    const AnchorCase& c = GetParam();
    // Must come before Frame, which lays the canvas out for the current size.
    Screen::SetSize(c.screenW, c.screenH);
    Canvas& canvas = MakeCanvas();
    RectTransform& rect = MakeRect(canvas.GetTransform(), "r", c.anchorMin, c.anchorMax, c.pivot, c.position, c.size);
    Frame();
    ExpectBox(ScreenBoxOf(rect, canvas), c.expectedMin, c.expectedMax);
}

// The 4K case traced: the scale is 2, so the canvas is 1920×1080 units. The box centre is (960 +
// 100, 540 - 50) = (1060, 490), its corners are (910, 390) and (1210, 590), and doubled they give
// (1820, 780) and (2420, 1180).
INSTANTIATE_TEST_SUITE_P(
    Screens, AnchorLayoutTest,
    ::testing::Values(
        // top-right corner, 20 in and 30 down, 200×100
        AnchorCase{1920, 1080, {1, 1}, {1, 1}, {1, 1}, {-20, -30}, {200, 100}, {1700, 950}, {1900, 1050}},
        AnchorCase{1280, 720, {1, 1}, {1, 1}, {1, 1}, {-20, -30}, {200, 100}, {1700 * 2 / 3.0f, 950 * 2 / 3.0f}, {1900 * 2 / 3.0f, 700}},
        // centred box offset by (100, -50) on a 4K screen: everything doubles
        AnchorCase{3840, 2160, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, -50}, {300, 200}, {1820, 780}, {2420, 1180}},
        // full stretch, size delta 0: covers the screen whatever its shape
        AnchorCase{1080, 1920, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0}, {1080, 1920}},
        // top bar of the cinematic bars: full width, 150 high, growing down from the top edge
        AnchorCase{1920, 1080, {0, 1}, {1, 1}, {0.1f, 1}, {0, 0}, {0, 150}, {0, 930}, {1920, 1080}},
        AnchorCase{1920, 1080, {0, 0}, {1, 0}, {0.1f, 0}, {0, 0}, {0, 150}, {0, 0}, {1920, 150}},
        // stretched with a margin of 40 all round (size delta −80)
        AnchorCase{1920, 1080, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-80, -80}, {40, 40}, {1880, 1040}},
        // bottom-left joystick base: pivot at its corner
        AnchorCase{1920, 1080, {0, 0}, {0, 0}, {0, 0}, {120, 120}, {260, 260}, {120, 120}, {380, 380}}));

TEST_F(UiFixture, ChildIsLaidOutInItsParentsRectangle) {
    Canvas& canvas = MakeCanvas();
    // The panel covers (100, 200) to (500, 500), and the child's anchors are fractions of that
    // box, not of the canvas.
    RectTransform& panel = MakeRect(canvas.GetTransform(), "panel", {0, 0}, {0, 0}, {0, 0}, {100, 200}, {400, 300});
    RectTransform& child = MakeRect(panel.GetTransform(), "child", {1, 0}, {1, 1}, {1, 0.5f}, {-10, 0}, {50, -20});
    Frame();
    // anchors span the panel's right edge (height 300), minus 20; 50 wide, right edge 10 inside
    ExpectBox(ScreenBoxOf(child, canvas), {100 + 400 - 10 - 50, 200 + 10}, {100 + 400 - 10, 200 + 300 - 10});
}

TEST_F(UiFixture, AnchoredPositionHoldsWhenTheScreenChanges) {
    Canvas& canvas = MakeCanvas();
    RectTransform& rect = MakeRect(canvas.GetTransform(), "r", {1, 0}, {1, 0}, {1, 0}, {-100, 50}, {80, 40});
    Frame();
    Screen::SetSize(2560, 1080);
    canvas.matchWidthOrHeight = 1.0f;  // keep the height: the canvas grows to 2560 units wide
    Frame();
    // The offset from the bottom-right anchor stays the same and the place on the screen follows:
    // the right edge goes from 1820 to 2460.
    EXPECT_EQ(rect.AnchoredPosition(), Vector2(-100, 50));
    ExpectBox(ScreenBoxOf(rect, canvas), {2560 - 100 - 80, 50}, {2560 - 100, 90});
}

TEST_F(UiFixture, MovingTheTransformMovesTheAnchoredPosition) {
    Canvas& canvas = MakeCanvas();
    RectTransform& rect = MakeRect(canvas.GetTransform(), "r", {0, 0}, {0, 0}, {0.5f, 0.5f}, {100, 100}, {20, 20});
    // With both anchors at the corner and a scale of 1, world and anchored positions are the same
    // numbers. The anchored position is right even before a Frame, and the Frame that follows must
    // not put the old one back.
    rect.GetTransform().SetPosition({500, 300, 0});
    EXPECT_EQ(rect.AnchoredPosition(), Vector2(500, 300));
    Frame();
    EXPECT_EQ(rect.AnchoredPosition(), Vector2(500, 300));
    EXPECT_NEAR(rect.GetTransform().Position().x, 500.0f, EPS);
    // The other direction works at once too: the transform is read with no Frame in between.
    rect.SetAnchoredPosition({10, 20});
    EXPECT_NEAR(rect.GetTransform().Position().x, 10.0f, EPS);
    EXPECT_NEAR(rect.GetTransform().Position().y, 20.0f, EPS);
}

TEST_F(UiFixture, ZeroSizeDeltaBetweenAnchorsCoversTheAnchorBox) {
    // An overlay panel that zeroes its own anchored position and size delta covers its anchors.
    Canvas& canvas = MakeCanvas();
    // The position and size start away from zero, so zeroing them has something to undo. The
    // anchors alone then give 0.25 × 1920 = 480 to 1440 across and 108 to 972 up.
    RectTransform& rect = MakeRect(canvas.GetTransform(), "overlay", {0.25f, 0.1f}, {0.75f, 0.9f}, {0.5f, 0.5f}, {33, -7}, {120, 40});
    rect.SetAnchoredPosition({0, 0});
    rect.SetSizeDelta({0, 0});
    Frame();
    ExpectBox(ScreenBoxOf(rect, canvas), {480, 108}, {1440, 972});
}

TEST_F(UiFixture, CameraCanvasFillsTheCameraView) {
    SceneObject* cameraObject = SceneObject::Create("Main Camera");
    cameraObject->GetTransform().SetPosition({40, -25, -10});
    Camera* camera = cameraObject->AddComponent<Camera>();
    // This is half the height of the view, so 120 world units fill the 1080 pixels.
    camera->orthographicSize = 60.0f;
    Canvas& canvas = MakeCanvas();
    canvas.renderMode = CanvasRenderMode::ScreenSpaceCamera;
    canvas.worldCamera = camera;
    RectTransform& rect = MakeRect(canvas.GetTransform(), "r", {1, 1}, {1, 1}, {1, 1}, {-20, -30}, {200, 100});
    Frame();
    // The canvas centre is the camera's; one canvas unit is 120/1080 world units at 1080p.
    Vector3 c = canvas.GetTransform().Position();
    EXPECT_NEAR(c.x, 40.0f, EPS);
    EXPECT_NEAR(c.y, -25.0f, EPS);
    EXPECT_NEAR(canvas.GetTransform().LossyScale().x, 120.0f / 1080.0f, 1e-5f);
    ExpectBox(ScreenBoxOf(rect, canvas), {1700, 950}, {1900, 1050});
    // A camera's screen-to-world point lands on the rectangle.
    Vector3 world = camera->ScreenToWorldPoint({1800, 1000, 0});
    // Pixel (1800, 1000) is 840 to the right of the screen centre and 460 above it. At 1/9 world
    // unit a pixel, added to the camera's (40, -25), that is about (133.3, 26.1).
    EXPECT_TRUE(rect.ContainsWorldPoint({world.x, world.y}));
    Vector3 outside = camera->ScreenToWorldPoint({1650, 1000, 0});
    EXPECT_FALSE(rect.ContainsWorldPoint({outside.x, outside.y}));
}

TEST_F(UiFixture, RotatedRectangleHitTestFollowsTheRotation) {
    Canvas& canvas = MakeCanvas();
    RectTransform& rect = MakeBox(canvas.GetTransform(), "arrow", {0, 0}, {200, 20});
    rect.GetTransform().SetLocalAngle(90.0f);
    Frame();
    // Turned by 90 degrees, the 200×20 box spans x 950 to 970 and y 440 to 640. A hit test that
    // ignored the rotation would give the opposite answer at both points.
    EXPECT_TRUE(rect.ContainsWorldPoint({960, 540 + 90}));
    EXPECT_FALSE(rect.ContainsWorldPoint({960 + 90, 540}));
}

}  // namespace
}  // namespace UiTest
