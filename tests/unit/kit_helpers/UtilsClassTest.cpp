/*
 * Checks helper functions for angles, colours and sorting order, then effects that run over
 * several frames. The first group is plain arithmetic and needs no engine. Camera shakes and text
 * popups work through updaters, so their tests own a Runtime and step it, comparing positions
 * after a chosen number of frames.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/WorldText.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "game/kit/FunctionUpdater.h"
#include "game/kit/UtilsClass.h"

using Engine::Color;
using Engine::Vector3;
using Quillfen::Utils::UtilsClass;

namespace {

// `angle` runs from 0 up to 360. `angle180` is the same direction as a signed value, so 270
// becomes -90, while 180 itself stays positive.
struct AngleCase {
    Vector3 dir;
    float angle;
    int angle180;
};

TEST(UtilsClassAngles, FromVectorsCountCounterClockwiseFromPlusX) {
    const AngleCase cases[] = {
        {{1, 0, 0}, 0.0f, 0},     {{0, 1, 0}, 90.0f, 90},   {{-1, 0, 0}, 180.0f, 180},
        {{0, -1, 0}, 270.0f, -90}, {{3, 3, 0}, 45.0f, 45},   {{1, -1, 0}, 315.0f, -45},
    };
    for (const AngleCase& c : cases) {
        SCOPED_TRACE(c.angle);
        EXPECT_NEAR(UtilsClass::GetAngleFromVectorFloat(c.dir), c.angle, 1e-4f);
        EXPECT_EQ(UtilsClass::GetAngleFromVector(c.dir), static_cast<int>(c.angle));
        EXPECT_EQ(UtilsClass::GetAngleFromVector180(c.dir), c.angle180);
    }
}

TEST(UtilsClassAngles, VectorsFromAnglesAndRotations) {
    EXPECT_EQ(UtilsClass::GetVectorFromAngle(90), (Vector3{0, 1, 0}));
    EXPECT_EQ(UtilsClass::GetVectorFromAngle(180.0f), (Vector3{-1, 0, 0}));
    EXPECT_EQ(UtilsClass::GetVectorFromAngleInt(270), (Vector3{0, -1, 0}));
    // Rotation keeps the length: 2 units along x become 2 units along y.
    EXPECT_EQ(UtilsClass::ApplyRotationToVector({2, 0, 0}, 90.0f), (Vector3{0, 2, 0}));
    // Rotating by a direction rotates by that direction's angle.
    EXPECT_EQ(UtilsClass::ApplyRotationToVector({0, 1, 0}, Vector3{-1, 0, 0}), (Vector3{0, -1, 0}));
    for (int i = 0; i < 50; ++i) EXPECT_NEAR(UtilsClass::GetRandomDir().Magnitude(), 1.0f, 1e-5f);
}

TEST(UtilsClassColors, HexStringsGiveBytesOver255) {
    // Six digits carry no alpha, which then defaults to 1. C5 is 197, and 197 / 255 is 0.772549.
    Color c = UtilsClass::GetColorFromString("FFC500");
    EXPECT_FLOAT_EQ(c.r, 1.0f);
    EXPECT_NEAR(c.g, 0.772549f, 1e-6f);
    EXPECT_FLOAT_EQ(c.b, 0.0f);
    EXPECT_FLOAT_EQ(c.a, 1.0f);
    EXPECT_FLOAT_EQ(UtilsClass::GetColorFromString("FF2B0080").a, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(UtilsClass::GetColorFromString("FF2B008").a, 1.0f) << "seven characters carry no alpha";
    // The 0x prefix is optional, and digits may be upper or lower case.
    EXPECT_EQ(UtilsClass::Hex_to_Dec("0x1F"), 31);
    EXPECT_EQ(UtilsClass::Hex_to_Dec("ff"), 255);
    // Hex 33 is 51, and 51 / 255 is 0.2.
    EXPECT_FLOAT_EQ(UtilsClass::Hex_to_Dec01("33"), 0.2f);
}

TEST(UtilsClassSorting, LowerObjectsDrawInFront) {
    EXPECT_EQ(UtilsClass::GetSortingOrder({0, 100.7f, 0}, 3), 4902);  // (int)4899.3 + 3
    // 5000 + 10.5 is cut to 5010, not rounded.
    EXPECT_EQ(UtilsClass::GetSortingOrder({0, -10.5f, 0}, 0), 5010);
    // The third argument replaces the default base of 5000, so only the offset of 10000 remains.
    EXPECT_EQ(UtilsClass::GetSortingOrder({0, 0, 0}, 10000, 0), 10000);
}

class UtilsClassFrames : public ::testing::Test {
protected:
    Engine::Runtime runtime;
};

TEST_F(UtilsClassFrames, CameraShakeRunsOnRealTimeWhilePaused) {
    Engine::SceneObject* cameraObject = Engine::SceneObject::Create("Main Camera");
    // The camera must exist and stand at its home position before the shake starts, as the offsets
    // are measured from there.
    cameraObject->AddComponent<Engine::Camera>();
    Vector3 home{10, 20, -10};
    cameraObject->GetTransform().SetPosition(home);
    Engine::Time::SetTimeScale(0.0f);
    UtilsClass::ShakeCamera(0.6f, 0.05f);
    // The 0.05 s shake is still running after this frame. Its offset has a random direction but
    // the full length of 0.6, in x and y only, so the camera's depth stays put.
    runtime.Frame(1.0f / 60.0f);
    Vector3 offset = cameraObject->GetTransform().Position() - home;
    EXPECT_NEAR(offset.XY().Magnitude(), 0.6f, 1e-4f);
    EXPECT_FLOAT_EQ(offset.z, 0.0f);
    // Five frames in all make 0.083 s, past the end of the shake.
    for (int i = 0; i < 4; ++i) runtime.Frame(1.0f / 60.0f);
    Vector3 end = cameraObject->GetTransform().Position();
    EXPECT_NEAR(end.x, home.x, 1e-4f) << "the last offset is taken back";
    EXPECT_NEAR(end.y, home.y, 1e-4f);
    for (int i = 0; i < 3; ++i) runtime.Frame(1.0f / 60.0f);
    EXPECT_EQ(cameraObject->GetTransform().Position(), end) << "the shake ends once 0.05 real seconds passed";
}

// Two shakes at once, each taking back only its own offsets: when both have ended the camera is home.
TEST_F(UtilsClassFrames, OverlappingShakesLeaveTheCameraWhereItWas) {
    Engine::SceneObject* cameraObject = Engine::SceneObject::Create("Main Camera");
    cameraObject->AddComponent<Engine::Camera>();
    Vector3 home{-3, 4, -10};
    cameraObject->GetTransform().SetPosition(home);
    UtilsClass::ShakeCamera(0.6f, 0.1f);
    runtime.Frame(1.0f / 60.0f);
    // Starts while the first shake's offset is still applied. Going back to a remembered position
    // would leave the camera off by that offset, so each shake must subtract just what it added.
    UtilsClass::ShakeCamera(1.5f, 0.05f);
    bool moved = false;
    for (int i = 0; i < 12; ++i) {
        runtime.Frame(1.0f / 60.0f);
        // 0.5 lies just under the weaker shake's 0.6, so either shake is enough to pass it.
        moved |= (cameraObject->GetTransform().Position() - home).XY().Magnitude() > 0.5f;
    }
    EXPECT_TRUE(moved);
    Vector3 end = cameraObject->GetTransform().Position();
    EXPECT_NEAR(end.x, home.x, 1e-4f);
    EXPECT_NEAR(end.y, home.y, 1e-4f);
}

TEST_F(UtilsClassFrames, TextPopupRisesTwentyUnitsInOneSecondThenGoes) {
    auto updater = UtilsClass::CreateWorldTextPopup("hello", {5, 7, 0});
    Engine::SceneObject* text = Engine::SceneObject::Find("World_Text");
    ASSERT_NE(text, nullptr);
    auto* worldText = text->GetComponent<Engine::WorldText>();
    EXPECT_EQ(worldText->text, "hello");
    EXPECT_EQ(worldText->fontSize, 40);
    EXPECT_EQ(worldText->anchor, Engine::TextAnchor::LowerLeft);
    EXPECT_EQ(worldText->sortingOrder, 5000);
    // The Ref turns false once the object is destroyed, whereas the plain pointer could no longer
    // be used.
    Engine::Ref<Engine::SceneObject> ref = text;
    // Three quarters of a second at 20 units per second is 15 units, from y = 7 to 22. The fourth
    // frame completes the second.
    for (int i = 0; i < 3; ++i) runtime.Frame(0.25f);
    ASSERT_TRUE(ref);
    EXPECT_EQ(ref->GetTransform().Position(), (Vector3{5, 22, 0}));
    runtime.Frame(0.25f);
    EXPECT_FALSE(ref) << "destroyed at the end of the frame its time ran out";
}

}  // namespace
