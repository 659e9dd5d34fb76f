// Every screen shape the game runs on: the level's HUD, touch controls and controls overlay and the
// main menu stay inside the screen and its safe area without overlapping at landscape 21:9, 4:3 and
// portrait; the menu background covers the screen at its own aspect; the touch controls follow the
// player's settings live (left-handed mirroring, button scale and opacity, HUD scale) and two thumbs
// walk and fire in the same frames.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Settings.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "game/level/TouchControlsLayout.h"
#include "game/player/Player.h"
#include "game/player/Weapon.h"
#include "game/settings/GameSettings.h"
#include "tests/scene/services/ScopedDataFolder.h"
#include "tests/support/GameSession.h"

namespace {

using Engine::Screen;
using Engine::Vector2;

// Slack for rounding in the layout, applied to box edges, sizes and centres alike.
constexpr float EPS = 0.5f;  // pixels

// An upright rectangle in screen pixels, with min at or below max on both axes.
struct Box {
    Vector2 min, max;
    // Boxes must share more than EPS on both axes to count as overlapping. One ending at x = 100
    // and one starting at 99.7 merely touch.
    bool Overlaps(const Box& o) const {
        return min.x < o.max.x - EPS && o.min.x < max.x - EPS && min.y < o.max.y - EPS && o.min.y < max.y - EPS;
    }
    // Each edge may stick out by up to EPS. The rectangle comes as a corner and a size, so its far
    // edges are summed first.
    bool Inside(const Engine::ScreenRect& r) const {
        return min.x >= r.x - EPS && min.y >= r.y - EPS && max.x <= r.x + r.width + EPS &&
               max.y <= r.y + r.height + EPS;
    }
    Vector2 Center() const { return (min + max) * 0.5f; }
    Vector2 Size() const { return max - min; }
};

// Lets the failure messages below print a box as its two corners.
std::ostream& operator<<(std::ostream& out, const Box& b) {
    return out << "(" << b.min.x << ", " << b.min.y << ")-(" << b.max.x << ", " << b.max.y << ")";
}

// Overlay canvases: world units are screen pixels.
Box ScreenBox(const std::string& path) {
    Engine::SceneObject* object = Engine::SceneObject::Find(path);
    EXPECT_NE(object, nullptr) << path;
    // The expectation above has already failed the test; the empty box lets the remaining checks
    // run without touching a null object.
    if (object == nullptr) return {};
    Vector2 c[4];
    object->GetComponent<Engine::RectTransform>()->WorldCorners(c);
    // Growing the box from the first corner gives the bounds whatever order the corners come in.
    Box b{c[0], c[0]};
    for (const Vector2& p : c) {
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    return b;
}

// One screen shape; the name appears in failure messages to tell which shape broke.
struct ScreenCase {
    const char* name;
    int width, height;
    Engine::SafeAreaInsets insets;
};

// The order counts: the shapes are applied one after another to the same loaded scene, so each
// layout must also recover from the one before. The first entry has no insets and is the fixed
// screen for the settings and touch tests.
const ScreenCase SCREENS[] = {
    {"Wide21by9", 2340, 1080, {}},
    {"Wide21by9Notched", 2340, 1080, {132, 0, 132, 63}},
    {"Tablet4by3", 1024, 768, {}},
    {"Portrait", 1080, 1920, {}},
    {"PortraitNotched", 1080, 1920, {0, 110, 0, 80}},
    {"WideAgain16by9", 1920, 1080, {}},  // turned back: the landscape layout returns
};

// Shared base of the layout and touch tests. It loads no scene itself, so each test, or a derived
// SetUp, loads one before calling Use.
class LayoutTest : public ::testing::Test {
protected:
    void Use(const ScreenCase& screen) {
        Screen::SetSize(screen.width, screen.height);
        Screen::SetSafeAreaInsets(screen.insets);
        // Gives the layout two frames to follow the new size and insets before anything is
        // measured.
        session.Frames(2);
    }
    // Each box inside the safe area, and no two of them overlapping.
    static void ExpectApartInside(const std::vector<std::string>& paths, const char* where) {
        // Read here and not stored, since it changes with each call of Use.
        Engine::ScreenRect safe = Screen::SafeArea();
        std::vector<Box> boxes;
        for (const std::string& path : paths) {
            boxes.push_back(ScreenBox(path));
            EXPECT_TRUE(boxes.back().Inside(safe))
                << where << ": " << path << " " << boxes.back() << " leaves the safe area";
        }
        // Starting j after i compares each pair once and never a box with itself: six paths give
        // 15 pairs.
        for (std::size_t i = 0; i < boxes.size(); ++i)
            for (std::size_t j = i + 1; j < boxes.size(); ++j)
                EXPECT_FALSE(boxes[i].Overlaps(boxes[j]))
                    << where << ": " << paths[i] << " " << boxes[i] << " overlaps " << paths[j] << " " << boxes[j];
    }

    // Declared before the session, so it is built first and destroyed last; the session starts and
    // ends while the scoped folder exists.
    TestSupport::ScopedDataFolder settings;  // what a test sets stays with it
    TestSupport::GameSession session;
};

// The order is relied on: the settings test takes rollBtn as index 1.
const std::vector<std::string> TOUCH_CONTROLS = {"/Canvas/Joystick",   "/Canvas/rollBtn",  "/Canvas/pistolBtn",
                                                 "/Canvas/shotgunBtn", "/Canvas/rifleBtn", "/Canvas/pauseBtn"};

// Three fixed pieces plus seven cards with three parts each, 24 paths in all. The empty part
// stands for the card object itself.
std::vector<std::string> OverlayPieces() {
    std::vector<std::string> paths = {"/Canvas/ControlsOverlay/Heading", "/Canvas/ControlsOverlay/continueBtn",
                                      "/Canvas/ControlsOverlay/restartBtn"};
    for (const char* card : {"Move", "Aim", "Fire", "Roll", "Switchweapon", "Reload", "Pause"})
        for (const char* part : {"", "/Label", "/Hint"})
            paths.push_back(std::string("/Canvas/ControlsOverlay/Cards/") + card + part);
    return paths;
}

// Loads the level once and then changes the screen under it, so the test covers live layout
// changes and not just the layout at start.
TEST_F(LayoutTest, LevelHudTouchControlsAndOverlayFitEveryScreen) {
    ASSERT_TRUE(session.Load("GameScene"));
    for (const ScreenCase& screen : SCREENS) {
        Use(screen);
        // A card's label and hint sit below its picture: pictures, labels and hints all apart.
        ExpectApartInside(OverlayPieces(), screen.name);
        ExpectApartInside(TOUCH_CONTROLS, screen.name);
        // A separate list, because overlap is checked within one list at a time; pauseBtn is in
        // both since it must keep clear of the HUD as well.
        ExpectApartInside({"/Canvas/UI_Weapon", "/Canvas/WeaponBar", "/Canvas/pauseBtn"}, screen.name);
        // Thumb-sized: the shorter side of every touch control is at least 48 dp.
        for (const std::string& path : TOUCH_CONTROLS) {
            // At 3 pixels per dp, for example, the limit would be 144 pixels less the slack.
            Vector2 size = ScreenBox(path).Size();
            EXPECT_GE(std::min(size.x, size.y), TouchControlsLayout::MIN_TOUCH_DP * Screen::PixelsPerDp() - EPS)
                << screen.name << ": " << path;
        }
        // The joystick's touch area is the left half of the safe area, below the HUD's top row.
        Box area = ScreenBox("/Canvas/JoystickArea");
        Engine::ScreenRect safe = Screen::SafeArea();
        // Only the horizontal edges are checked. On the first screen, 2340 wide without insets,
        // they are expected at 0 and 1170.
        EXPECT_NEAR(area.min.x, safe.x, EPS) << screen.name;
        EXPECT_NEAR(area.max.x, safe.x + safe.width * 0.5f, EPS) << screen.name;
    }
}

TEST_F(LayoutTest, MenuFitsEveryScreenAndItsBackgroundCoversWithoutStretching) {
    ASSERT_TRUE(session.Load("MainMenu"));
    const auto* image = Engine::SceneObject::Find("/Canvas/Background")->GetComponent<Engine::Image>();
    ASSERT_TRUE(image->sprite);
    // The picture's own size gives the aspect that the background must keep on every screen.
    Vector2 sprite = image->sprite->Size();
    for (const ScreenCase& screen : SCREENS) {
        Use(screen);
        ExpectApartInside(
            {"/Canvas/Title", "/Canvas/playBtn", "/Canvas/websiteBtn", "/Canvas/samplesBtn", "/Canvas/Hint"},
            screen.name);
        Box background = ScreenBox("/Canvas/Background");
        EXPECT_NEAR(background.Size().x / background.Size().y, sprite.x / sprite.y, 1e-3f) << screen.name;
        // The test is turned round: the screen must lie inside the background, which may be
        // larger. A 16:9 picture on the 1080 by 1920 portrait, for instance, has to be about 3413
        // wide to reach the full height.
        EXPECT_TRUE((Box{{0, 0}, {static_cast<float>(screen.width), static_cast<float>(screen.height)}}.Inside(
            {background.min.x, background.min.y, background.Size().x, background.Size().y})))
            << screen.name << ": the background " << background << " leaves part of the screen bare";
    }
}

TEST_F(LayoutTest, LeftHandedMirrorsTheControlsLiveAndScaleAndOpacityFollowTheSettings) {
    ASSERT_TRUE(session.Load("GameScene"));
    Use(SCREENS[0]);
    const float width = static_cast<float>(SCREENS[0].width);
    // Right-handed positions at default scale, taken before any setting changes; all later
    // expectations are computed from them.
    std::vector<Box> right;
    for (const std::string& path : TOUCH_CONTROLS) right.push_back(ScreenBox(path));
    Box rightArea = ScreenBox("/Canvas/JoystickArea");
    Box weapon = ScreenBox("/Canvas/UI_Weapon");

    Engine::Settings::SetInt(PlayerSettings::LEFT_HANDED, 1);
    session.Frames(1);
    for (std::size_t i = 0; i < TOUCH_CONTROLS.size(); ++i) {
        Box left = ScreenBox(TOUCH_CONTROLS[i]);
        // Mirrored about the middle of the screen: a centre at x = 2200 moves to 140. This screen
        // has no insets, so the full width serves as the mirror's span.
        EXPECT_NEAR(left.Center().x, width - right[i].Center().x, EPS) << TOUCH_CONTROLS[i];
        EXPECT_NEAR(left.Center().y, right[i].Center().y, EPS) << TOUCH_CONTROLS[i];
    }
    Box leftArea = ScreenBox("/Canvas/JoystickArea");
    // The old right edge becomes the new left edge, so the area now covers the right half.
    EXPECT_NEAR(leftArea.min.x, width - rightArea.max.x, EPS);
    EXPECT_NEAR(leftArea.max.x, width, EPS);

    // Bigger buttons keep their corner margin in proportion; fainter ones fade; the HUD grows.
    Engine::Settings::SetFloat(PlayerSettings::BUTTON_SCALE, 1.5f);
    Engine::Settings::SetFloat(PlayerSettings::BUTTON_OPACITY, 0.4f);
    Engine::Settings::SetFloat(PlayerSettings::HUD_SCALE, 1.25f);
    session.Frames(1);
    Box roll = ScreenBox("/Canvas/rollBtn");
    EXPECT_NEAR(roll.Size().x, right[1].Size().x * 1.5f, EPS);
    // Left-handed mode is still on, so the margin runs from the left edge: a centre 140 pixels in
    // moves to 210.
    EXPECT_NEAR(roll.Center().x, (width - right[1].Center().x) * 1.5f, EPS);
    const auto* group = Engine::SceneObject::Find("/Canvas/rollBtn")->GetComponent<Engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_FLOAT_EQ(group->alpha, 0.4f);
    Box grown = ScreenBox("/Canvas/UI_Weapon");
    EXPECT_NEAR(grown.Size().x, weapon.Size().x * 1.25f, EPS);
    // The gap to the top edge grows with the scale. With a top at 1060 of 1080 the gap goes from
    // 20 to 25, putting the new top at 1055.
    EXPECT_NEAR(grown.max.y, weapon.max.y - (SCREENS[0].height - weapon.max.y) * 0.25f, EPS);  // hangs from the top
}

// Starts the level past its controls overlay so that touches reach the game, and keeps what the
// joystick and weapon showed while both thumbs were down.
class TouchPlayTest : public LayoutTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(session.Load("GameScene"));
        Use(SCREENS[0]);
        ASSERT_TRUE(session.Click("continueBtn"));
        session.Frames(90);  // the intro
        player = Engine::SceneObject::Find("/Player")->GetComponent<Player>();
        joystick = Engine::SceneObject::Find("/Canvas/Joystick")->GetComponent<Engine::Joystick>();
    }
    // Both thumbs down for `frames` frames: the walking one drags from `walkFrom` by `drag`.
    void TwoThumbs(Vector2 walkFrom, Vector2 drag, Vector2 aimAt, int frames) {
        // Runs frames + 1 times, as the last pass sends the release. `frames` must be at least 2,
        // or pass 1 would not be a held frame.
        for (int i = 0; i <= frames; ++i) {
            Engine::Input::BeginFrame();
            auto phase = i == 0        ? Engine::TouchPhase::Began
                         : i == frames ? Engine::TouchPhase::Ended
                                       : Engine::TouchPhase::Moved;
            Engine::Input::SetTouch(1, i == 0 ? walkFrom : walkFrom + drag, phase);
            Engine::Input::SetTouch(2, aimAt, phase);
            session.GetRuntime().Frame(1.0f / 60.0f);
            // Sampled on the first frame of the drag, with both touches still held; after the
            // release the joystick would no longer show the walk.
            if (i == 1) {
                walkedInFrame = joystick->Horizontal();
                ammoInFrame = player->GetWeapon()->GetAmmo();
            }
        }
    }

    Player* player = nullptr;
    Engine::Joystick* joystick = nullptr;
    float walkedInFrame = 0.0f;
    int ammoInFrame = 0;
};

TEST_F(TouchPlayTest, OneThumbWalksWhileTheOtherAimsAndFiresInTheSameFrames) {
    struct Case {
        bool leftHanded;
        float walkX, aimX;  // shares of the screen's width
    };
    // The second case swaps the sides: the walking thumb goes from x = 468 to 1872 and the aiming
    // one from 1755 to 585.
    for (Case c : {Case{false, 0.2f, 0.75f}, Case{true, 0.8f, 0.25f}}) {
        Engine::Settings::SetInt(PlayerSettings::LEFT_HANDED, c.leftHanded ? 1 : 0);
        session.Frames(1);
        // Position and ammo are read anew for each case, because the first one has already moved
        // the player and fired.
        Engine::Vector3 start = player->GetPosition();
        int ammo = player->GetWeapon()->GetAmmo();
        float w = static_cast<float>(SCREENS[0].width);
        // The walking thumb lands away from the joystick's resting base: the base comes under it.
        TwoThumbs({w * c.walkX, 500}, {120, 0}, {w * c.aimX, 540}, 30);
        EXPECT_GT(walkedInFrame, 0.5f) << "left-handed " << c.leftHanded;
        EXPECT_LT(ammoInFrame, ammo) << "left-handed " << c.leftHanded << ": the aiming thumb did not fire";
        // The drag points right in both cases, so the player must move right whichever hand holds
        // the joystick.
        EXPECT_GT(player->GetPosition().x, start.x + 5.0f) << "left-handed " << c.leftHanded;
        EXPECT_FALSE(joystick->IsDragged());
    }
}

TEST_F(TouchPlayTest, TheMouseFiresOverTheJoysticksTouchArea) {
    int ammo = player->GetWeapon()->GetAmmo();
    Box area = ScreenBox("/Canvas/JoystickArea");
    // One press and one release make a single click. In both frames the UI must leave the pointer
    // alone, although it lies in the middle of the joystick's area.
    for (bool down : {true, false}) {
        Engine::Input::BeginFrame();
        Engine::Input::SetPointerPosition(area.Center());
        Engine::Input::SetPointerButton(0, down);
        session.GetRuntime().Frame(1.0f / 60.0f);
        EXPECT_FALSE(Engine::Input::PointerTakenByUI());
        EXPECT_FALSE(joystick->IsDragged());
    }
    // Exactly one shot, so neither the press nor the release may be lost or counted twice.
    EXPECT_EQ(player->GetWeapon()->GetAmmo(), ammo - 1);
}

TEST_F(TouchPlayTest, TheFloatingBaseComesUnderTheThumbWithinItsAreaAndGoesBackOnRelease) {
    Box rest = ScreenBox("/Canvas/Joystick");
    Box area = ScreenBox("/Canvas/JoystickArea");
    // The base's centre must stay at least this far from the area's edges for the whole base to
    // fit.
    Vector2 half = rest.Size() * 0.5f;
    struct Case {
        Vector2 press, expectedCenter;
    };
    // The expected centres come from the area measured at rest. A press 10 pixels from the lower
    // corner puts the base's centre at that corner plus half its size, not under the thumb.
    const Case cases[] = {
        {{700, 500}, {700, 500}},                               // inside: right under the thumb
        {{area.min.x + 10, area.min.y + 10}, area.min + half},  // the corner: kept whole in the area
        {{area.max.x - 5, area.max.y - 5}, area.max - half},
    };
    for (const Case& c : cases) {
        Engine::Input::BeginFrame();
        Engine::Input::SetTouch(7, c.press, Engine::TouchPhase::Began);
        session.GetRuntime().Frame(1.0f / 60.0f);
        Box moved = ScreenBox("/Canvas/Joystick");
        EXPECT_NEAR(moved.Center().x, c.expectedCenter.x, EPS) << c.press.x;
        EXPECT_NEAR(moved.Center().y, c.expectedCenter.y, EPS) << c.press.y;
        EXPECT_TRUE(joystick->IsDragged());
        Engine::Input::BeginFrame();
        Engine::Input::SetTouch(7, c.press, Engine::TouchPhase::Ended);
        session.GetRuntime().Frame(1.0f / 60.0f);
        // One more frame after the release, so the base has returned to its resting place before
        // it is measured and before the next case begins.
        session.Frames(1);
        EXPECT_NEAR(ScreenBox("/Canvas/Joystick").Center().x, rest.Center().x, EPS);
        EXPECT_FALSE(joystick->IsDragged());
    }
}

}  // namespace
