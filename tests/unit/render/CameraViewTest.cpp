/*
 * Checks the conversion between screen pixels and world units, first on plain CameraView values
 * and then through Camera components in a scene. One table of screen sizes, zooms, centres and
 * viewports is run through three rules: where the viewport's corners land, that the two
 * conversions undo each other, and how large one pixel is. The component case adds the object's
 * position and the choice of the main camera.
 */
#include <gtest/gtest.h>

#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"

namespace Engine {
namespace {

// One row of the table. The size is half the visible height in world units, and the viewport is
// given in fractions of the screen, so {0.5, 0.25, 0.5, 0.5} on 1920 x 1080 starts at pixel (960,
// 270) and is 960 x 540 large.
struct ViewCase {
    int width, height;
    float size;
    Vector2 center;
    ViewportRect viewport;
};

class CameraViewCases : public ::testing::TestWithParam<ViewCase> {
protected:
    CameraView View() const {
        const ViewCase& c = GetParam();
        CameraView v;
        v.screenWidth = c.width;
        v.screenHeight = c.height;
        v.orthographicSize = c.size;
        v.center = c.center;
        v.viewport = c.viewport;
        return v;
    }
};

TEST_P(CameraViewCases, ViewportCornersAndCentreMapToTheVisibleRectangle) {
    const ViewCase& c = GetParam();
    const CameraView v = View();
    const float left = c.viewport.x * static_cast<float>(c.width);
    const float bottom = c.viewport.y * static_cast<float>(c.height);
    const float w = c.viewport.width * static_cast<float>(c.width);
    const float h = c.viewport.height * static_cast<float>(c.height);
    // The height is fixed by the size and the width follows from the viewport's shape: 60 * 1920 /
    // 1080 is about 106.7 units. Pixel y grows upwards, so the lower left pixel gives the smallest
    // world y.
    const float halfWidth = c.size * w / h;

    const Vector3 centre = v.ScreenToWorldPoint({left + w / 2, bottom + h / 2, 0});
    EXPECT_NEAR(centre.x, c.center.x, 1e-3f);
    EXPECT_NEAR(centre.y, c.center.y, 1e-3f);
    const Vector3 lowerLeft = v.ScreenToWorldPoint({left, bottom, 0});
    EXPECT_NEAR(lowerLeft.x, c.center.x - halfWidth, 1e-3f);
    EXPECT_NEAR(lowerLeft.y, c.center.y - c.size, 1e-3f);
    const Vector3 upperRight = v.ScreenToWorldPoint({left + w, bottom + h, 0});
    EXPECT_NEAR(upperRight.x, c.center.x + halfWidth, 1e-3f);
    EXPECT_NEAR(upperRight.y, c.center.y + c.size, 1e-3f);
}

TEST_P(CameraViewCases, WorldToScreenUndoesScreenToWorld) {
    const CameraView v = View();
    // Includes points far outside the view, since the conversion does not clamp. Coordinates of
    // around 1000 lose float digits on the way, hence the wider tolerance.
    const Vector3 points[] = {{0, 0, 0}, {17.5f, -3, 0}, {-400, 250, 2}, {1e3f, 1e3f, -1}};
    for (const Vector3& p : points) {
        const Vector3 back = v.ScreenToWorldPoint(v.WorldToScreenPoint(p));
        EXPECT_NEAR(back.x, p.x, 1e-2f);
        EXPECT_NEAR(back.y, p.y, 1e-2f);
        EXPECT_EQ(back.z, p.z);  // z passes through
    }
}

TEST_P(CameraViewCases, OnePixelIsTwiceTheSizeOverTheViewportHeight) {
    const ViewCase& c = GetParam();
    const CameraView v = View();
    const Vector3 a = v.ScreenToWorldPoint({100, 100, 0});
    const Vector3 b = v.ScreenToWorldPoint({101, 101, 0});
    // A size of 60 on 1080 rows gives 120 / 1080, about 0.111 units per pixel; in the half-height
    // viewport it is twice that. The same figure holds for x and y, so pixels are square.
    const float unitsPerPixel = 2.0f * c.size / (c.viewport.height * static_cast<float>(c.height));
    EXPECT_NEAR(b.x - a.x, unitsPerPixel, 1e-4f);
    EXPECT_NEAR(b.y - a.y, unitsPerPixel, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(SizesAndZooms, CameraViewCases,
                         ::testing::Values(ViewCase{1920, 1080, 60, {0, 0}, {}},
                                           ViewCase{1280, 720, 35, {12.5f, -40}, {}},
                                           ViewCase{720, 1280, 60, {-100, 300}, {}},  // portrait phone
                                           ViewCase{2400, 1080, 5, {3, 4}, {}},
                                           ViewCase{1920, 1080, 60, {10, 10}, {0.5f, 0.25f, 0.5f, 0.5f}}));

TEST(CameraView, ScreenSpaceViewMapsPixelsToThemselves) {
    const CameraView v = CameraView::ScreenSpace(1280, 720);
    const Vector3 p = v.ScreenToWorldPoint({37, 600, 0});
    EXPECT_NEAR(p.x, 37, 1e-3f);
    EXPECT_NEAR(p.y, 600, 1e-3f);
}

TEST(CameraComponent, FollowsItsObjectTheScreenAndIsMainWhileEnabled) {
    Runtime runtime;
    Screen::SetSize(1600, 900);
    EXPECT_EQ(Camera::Main(), nullptr);
    SceneObject* object = SceneObject::Create("Main Camera");
    auto* camera = object->AddComponent<Camera>();
    camera->orthographicSize = 60;
    object->GetTransform().SetPosition({50, -20, -10});
    EXPECT_EQ(Camera::Main(), camera);
    EXPECT_NEAR(camera->Aspect(), 16.0f / 9.0f, 1e-5f);
    // The top right pixel lies half a view from the object: x is 50 + 60 * 16 / 9, about 156.7,
    // and y is -20 + 60 = 40.
    const Vector3 world = camera->ScreenToWorldPoint({1600, 900, 0});
    EXPECT_NEAR(world.x, 50 + 60 * 16.0f / 9.0f, 1e-3f);
    EXPECT_NEAR(world.y, 40, 1e-3f);

    auto* second = SceneObject::Create("Other")->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), camera);  // the first enabled one stays main
    camera->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), second);
    // The second camera is still enabled, so this shows that the flag alone rules it out; with the
    // first one disabled, none is left.
    second->main = false;
    EXPECT_EQ(Camera::Main(), nullptr);
}

}  // namespace
}  // namespace Engine
