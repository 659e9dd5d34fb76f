// The quest pointer sample: arrows held 100 pixels inside the screen's edges and corners and turned
// towards their targets, the marker over a target on screen, and each pointer's removal when the
// camera comes near its target.

#include <cmath>
#include <string>

#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "game/kit/FunctionUpdater.h"
#include "game/kit/UtilsClass.h"
#include "game/samples/questpointer/Window_QuestPointer.h"
#include "tests/scene/samples/SamplesFixture.h"

namespace {

using Pointer = Window_QuestPointer::QuestPointer;

// Loads the quest pointer scene and keeps the window, camera and canvas at hand. The tests take
// the pointers by index from questPointerList, so the scene's order of three targets is part of
// what they rely on: 1 is the green pointer and 2 the yellow one.
class QuestPointers : public SamplesTest::SamplesFixture {
protected:
    void SetUp() override {
        SamplesFixture::SetUp();
        ASSERT_TRUE(session.Load("QuestPointers"));
        // The lookups below come after two frames, by which time the window must have made its
        // three pointers.
        session.Frames(2);
        window = Engine::SceneObject::Find("/Canvas/Window_QuestPointer")->GetComponent<Window_QuestPointer>();
        ASSERT_NE(window, nullptr);
        ASSERT_EQ(window->questPointerList.size(), 3u);
        camera = Engine::Camera::Main();
        ASSERT_NE(camera, nullptr);
        canvas = window->Owner().GetComponentInParent<Engine::Canvas>();
        width = static_cast<float>(Engine::Screen::Width());
        height = static_cast<float>(Engine::Screen::Height());
    }

    // Moves the camera so that `target` shows at screen point `screen`, then runs a frame.
    void ShowTargetAt(Engine::Vector3 target, Engine::Vector2 screen) {
        // The offset from the camera to the world point under `screen` is measured first, then
        // taken away from the target. If that point lies 30 units right of the camera, the camera
        // goes 30 units left of the target, which puts the target under the point. The camera
        // keeps its own z.
        Engine::Vector3 cam = camera->GetTransform().Position();
        Engine::Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
        Engine::Vector3 offset = world - cam;
        camera->GetTransform().SetPosition({target.x - offset.x, target.y - offset.y, cam.z});
        // The pointers are placed anew during a frame, so without this the checks would read
        // positions that belong to the previous camera place.
        session.Frames(1);
    }

    // Where pointer `p` is drawn on the screen.
    Engine::Vector2 ScreenOf(const Pointer& p) const {
        // The pointer is a canvas object, so its position goes through the canvas and not through
        // the camera that shows the target.
        Engine::Vector3 w = p.pointerGameObject->GetTransform().Position();
        return canvas->WorldToScreen({w.x, w.y});
    }

    Window_QuestPointer* window = nullptr;
    Engine::Camera* camera = nullptr;
    Engine::Canvas* canvas = nullptr;
    float width = 0, height = 0;
};

TEST_F(QuestPointers, OffScreenArrowsSitOnTheBorderTurnedTowardsTheTarget) {
    // `p` refers to the object behind `keep`, so `keep` has to live as long as `p` is used.
    Window_QuestPointer::QuestPointerRef keep = window->questPointerList[0];
    const Pointer& p = *keep;
    struct Case {
        const char* where;
        float sx, sy;  // the target's screen point, as fractions of the screen plus pixels
        float px, py;  // pixels beyond that
        // The sign picks the edge: negative counts back from the right or top edge, positive from
        // the left or bottom edge, and zero means that the arrow keeps the target's own coordinate
        // on that axis.
        float ex, ey;  // where the arrow must be
    } cases[] = {
        {"right edge", 1, 0.5f, 300, 0, -100, 0},
        {"left edge", 0, 0.5f, -300, 0, 100, 0},
        {"top edge", 0.5f, 1, 0, 400, 0, -100},
        {"bottom edge", 0.5f, 0, 0, -400, 0, 100},
        {"top right corner", 1, 1, 250, 250, -100, -100},
        {"top left corner", 0, 1, -250, 250, 100, -100},
        {"bottom right corner", 1, 0, 250, -250, -100, 100},
        {"bottom left corner", 0, 0, -250, -250, 100, 100},
        {"inside the right border", 1, 0.5f, -70, 0, -100, 0},  // 1850 of 1920: still off screen
        {"inside the bottom border", 0.3f, 0, 0, 99.5f, 0, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        // For the top left corner on a 1920 x 1080 screen this gives (0 - 250, 1080 + 250) =
        // (-250, 1330).
        Engine::Vector2 s{c.sx * width + c.px, c.sy * height + c.py};
        ShowTargetAt(p.targetPosition, s);
        // With the right edge case at 1920 x 1080 the target is at (2220, 540): ex = -100 gives
        // 1820, and ey = 0 keeps 540. For the top left corner the result is (100, 980).
        Engine::Vector2 expected{c.ex < 0 ? width + c.ex : (c.ex > 0 ? c.ex : s.x), c.ey < 0 ? height + c.ey : (c.ey > 0 ? c.ey : s.y)};
        Engine::Vector2 at = ScreenOf(p);
        EXPECT_NEAR(at.x, expected.x, 0.5f);
        EXPECT_NEAR(at.y, expected.y, 0.5f);
        EXPECT_FALSE(p.OnScreen());
        EXPECT_EQ(p.pointerImage->sprite, window->arrowSprite) << "the window's default arrow";
        EXPECT_EQ(p.pointerImage->color, Quillfen::Utils::UtilsClass::GetColorFromString("FF0000"));
        Engine::Vector3 from = camera->GetTransform().Position();
        // The camera stands off the plane of the targets, so its depth is dropped to leave a
        // direction within that plane.
        from.z = 0;
        float angle = Quillfen::Utils::UtilsClass::GetAngleFromVectorFloat(p.targetPosition - from);
        EXPECT_NEAR(p.pointerGameObject->GetTransform().LocalAngle(), angle, 0.01f);
        // Following a target must not push the pointer out of the canvas plane.
        EXPECT_NEAR(p.pointerGameObject->GetTransform().LocalPosition().z, 0.0f, 1e-5f);
    }
}

TEST_F(QuestPointers, OnScreenTheMarkerSitsOverTheTarget) {
    Window_QuestPointer::QuestPointerRef keep = window->questPointerList[0];
    const Pointer& p = *keep;
    // Screen points as on a 1920 x 1080 screen; none brings the camera within 40 units of the target.
    struct Case {
        // The values straddle the 100 pixel border by half a pixel: 99.5 and 100.5 at the left,
        // 979.5 and 980.5 around 1080 - 100 at the top, 1819.5 and 1820.5 around 1920 - 100 at the
        // right.
        float x, y;
        bool on;
    } cases[] = {
        {400, 300, true}, {100.5f, 540, true}, {99.5f, 540, false}, {1500, 979.5f, true}, {1500, 980.5f, false},
        {1819.5f, 120, true}, {1820.5f, 120, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        Engine::Vector2 s{c.x * width / 1920.0f, c.y * height / 1080.0f};
        // Read before the camera moves, since an off-screen case in between turns the pointer. The
        // on-screen case after it must keep that newer angle, not the one from the start of the
        // test.
        float turned = p.pointerGameObject->GetTransform().LocalAngle();
        ShowTargetAt(p.targetPosition, s);
        // Checked first because a removed pointer would make the checks below meaningless.
        ASSERT_EQ(window->questPointerList.size(), 3u) << "the camera stayed away from the targets";
        EXPECT_EQ(p.OnScreen(), c.on);
        // Off-screen cases only settle which side of the border counts; the arrow itself is
        // covered by the border test.
        if (!c.on) continue;
        EXPECT_EQ(p.pointerImage->sprite, window->crossSprite);
        EXPECT_EQ(p.pointerImage->color, Quillfen::Utils::UtilsClass::GetColorFromString("FFFFFF"));
        Engine::Vector2 at = ScreenOf(p);
        EXPECT_NEAR(at.x, s.x, 0.5f);
        EXPECT_NEAR(at.y, s.y, 0.5f);
        EXPECT_FLOAT_EQ(p.pointerGameObject->GetTransform().LocalAngle(), turned) << "on screen the turn is left as it was";
    }
}

TEST_F(QuestPointers, CustomSpritesAndColoursPerPointer) {
    const Pointer& green = *window->questPointerList[1];
    const Pointer& yellow = *window->questPointerList[2];
    Engine::SceneObject* handler = Engine::SceneObject::Find("/QuestPointer_GameHandler");
    ASSERT_NE(handler, nullptr);
    // Both custom pointers use one arrow that differs from the window's default, while each has a
    // cross of its own.
    EXPECT_NE(green.arrowSprite, window->arrowSprite);
    EXPECT_EQ(green.arrowSprite, yellow.arrowSprite);
    EXPECT_NE(green.crossSprite, yellow.crossSprite);
    // At 20% and 30% of the screen, (384, 324) on 1920 x 1080, the target is well inside the
    // border, so the yellow pointer must show its cross.
    ShowTargetAt(yellow.targetPosition, {width * 0.2f, height * 0.3f});
    EXPECT_TRUE(yellow.OnScreen());
    EXPECT_EQ(yellow.pointerImage->sprite, yellow.crossSprite);
    EXPECT_EQ(yellow.pointerImage->color, Quillfen::Utils::UtilsClass::GetColorFromString("FFFF00"));
    EXPECT_EQ(green.pointerImage->color, Quillfen::Utils::UtilsClass::GetColorFromString("00FF00"));
}

TEST_F(QuestPointers, APointerGoesWhenTheCameraComesNear) {
    // Only the difference is compared later, so other updaters in the scene do not matter.
    const std::size_t updaters = Quillfen::Utils::FunctionUpdater::UpdaterList().size();
    Window_QuestPointer::QuestPointerRef green = window->questPointerList[1];
    // A separate reference to the scene object, which turns false once the object is destroyed.
    // `green` itself still holds the pointer after the window has dropped it.
    Engine::Ref<Engine::SceneObject> greenObject = green->pointerGameObject;
    // 41 units away in the plane (and 10 in depth): still there.
    Engine::Vector3 target = green->targetPosition;
    // 41 in the plane and 10 in depth make about 42.2 units, just beyond the 40 at which a pointer
    // goes.
    camera->GetTransform().SetPosition({target.x - 41, target.y, -10});
    session.Frames(2);
    ASSERT_EQ(window->questPointerList.size(), 3u);
    // 38 in the plane, 39.3 with the depth: gone, with its updater; the others stay.
    camera->GetTransform().SetPosition({target.x - 38, target.y, -10});
    session.Frames(2);
    ASSERT_EQ(window->questPointerList.size(), 2u);
    // With the middle entry gone, the former third pointer moves up to index 1 and the order of
    // the others is kept.
    EXPECT_EQ(window->questPointerList[0]->targetPosition, (Engine::Vector3{200, 45, 0}));
    EXPECT_EQ(window->questPointerList[1]->targetPosition, (Engine::Vector3{-70, 200, 0}));
    EXPECT_FALSE(greenObject) << "its scene object is destroyed";
    // An updater left behind would go on running for a pointer that no longer exists.
    EXPECT_EQ(Quillfen::Utils::FunctionUpdater::UpdaterList().size(), updaters - 1);
    // Staying near or coming back later removes nothing more.
    session.Frames(5);
    EXPECT_EQ(window->questPointerList.size(), 2u);
}

TEST_F(QuestPointers, TheCameraMovesByKeysAndByAHeldPointer) {
    struct Case {
        const char* how;
        Engine::KeyCode key;  // Escape: by the pointer instead
        Engine::Vector2 pointer;
        float dx, dy;  // the expected direction
    } cases[] = {
        {"D", Engine::KeyCode::D, {}, 1, 0},
        {"left arrow", Engine::KeyCode::Left, {}, -1, 0},
        {"W", Engine::KeyCode::W, {}, 0, 1},
        {"pointer held right of the centre", Engine::KeyCode::Escape, {0.9f, 0.5f}, 1, 0},
        {"pointer held below the centre", Engine::KeyCode::Escape, {0.5f, 0.1f}, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // The camera is not put back between cases, so each one measures from where the last
        // ended.
        Engine::Vector3 before = camera->GetTransform().Position();
        bool byPointer = c.key == Engine::KeyCode::Escape;
        if (byPointer) {
            // The fractions become pixels here: 0.9 and 0.5 give (1728, 540) on a 1920 x 1080
            // screen, level with the centre and to its right, so only x may change.
            Engine::Input::SetPointerPosition({c.pointer.x * width, c.pointer.y * height});
            Engine::Input::SetPointerButton(0, true);
        } else {
            Engine::Input::SetKey(c.key, true);
        }
        session.Frames(30);
        // Released before the next case, or the two directions would add up.
        if (byPointer) Engine::Input::SetPointerButton(0, false);
        else Engine::Input::SetKey(c.key, false);
        session.Frames(1);
        Engine::Vector3 moved = camera->GetTransform().Position() - before;
        // Half a second at 60 units per second.
        EXPECT_NEAR(moved.x, c.dx * 30.0f, 2.0f);
        // At one unit a frame, the tolerance of 2 leaves room for about two frames more or less
        // around the press and the release.
        EXPECT_NEAR(moved.y, c.dy * 30.0f, 2.0f);
        EXPECT_EQ(moved.z, 0.0f);
    }
}

}  // namespace
