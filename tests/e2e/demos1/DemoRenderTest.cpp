// The kit demos drawn by the GL backend at 1280 × 720 (canvas units are 2/3 of a pixel), each after
// the input that shows it, checked for what a player must see: the tooltip beside the pointer, the
// cool-down pie over half an icon, the combo count and its bar, the coins in the first inventory
// slot, the hero large in the portrait window and the workers at the stations. The frames are kept
// in the build folder as demos1-<Scene>.png.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "game/animation/rigs/Character_Base.h"
#include "game/samples/workers/WorkerTaskQueueDemo.h"
#include "tests/support/RenderedGame.h"

namespace {

using Engine::Input;
using TestSupport::Rgb;

bool IsCream(Rgb c) { return c.r > 225 && c.g > 220 && c.b > 195 && c.b < 235; }
bool IsFireball(Rgb c) { return c.r > 190 && c.g > 60 && c.g < 120 && c.b < 80; }
bool IsGold(Rgb c) { return c.r > 230 && c.g > 180 && c.g < 225 && c.b > 70 && c.b < 130; }
bool IsPortraitBackdrop(Rgb c) { return c.r < 40 && c.g > 48 && c.g < 70 && c.b > 65 && c.b < 88; }
bool IsArmour(Rgb c) { return c.g > 150 && c.b > 140 && c.r < 110; }
// Anything but the room's backdrop (#2B2F3A).
bool IsDrawn(Rgb c) { return std::abs(c.r - 0x2B) + std::abs(c.g - 0x2F) + std::abs(c.b - 0x3A) > 30; }

class DemoRender : public TestSupport::RenderedGame {
protected:
    // Canvas units from the screen's centre to pixels from the lower left.
    static int Px(float canvasFromCentre, bool vertical) {
        return static_cast<int>((vertical ? HEIGHT : WIDTH) * 0.5f + canvasFromCentre * HEIGHT / 1080.0f);
    }

    void Tap(Engine::KeyCode key) {
        for (bool down : {true, false}) {
            Input::BeginFrame();
            Input::SetKey(key, down);
            runtime.Frame(1.0f / 60.0f);
        }
    }

    void Shoot(const char* scene) {
        ReadFrame();
        render->CaptureScreenshot(std::string(DEMO_SHOTS) + "/demos1-" + scene + ".png");
    }
};

TEST_F(DemoRender, TooltipsWindows) {
    StartScene("TooltipsWindows");
    // The backpack's potion: canvas (-520, 30) from the centre.
    int x = Px(-520, false), y = Px(30, true);
    Input::SetPointerPosition({static_cast<float>(x), static_cast<float>(y)});
    Frames(3);
    Shoot("TooltipsWindows");
    // The cream box below right of the pointer (box 2 × 24 + 17 characters × 15 wide, 2 lines tall).
    EXPECT_GT(CountScreen(x + 20, y - 70, x + 200, y - 20, IsCream), 2000);
    EXPECT_EQ(CountScreen(x - 200, y - 70, x - 20, y - 20, IsCream), 0) << "nothing on the pointer's left";
}

TEST_F(DemoRender, HotkeyAbilityBar) {
    StartScene("HotkeyAbilityBar");
    Tap(Engine::KeyCode::Alpha1);
    Frames(88);  // half of Fireball's 3 s
    Shoot("HotkeyAbilityBar");
    // Slot 1's icon: canvas x -680, 190 up from the bottom, 110 wide; the pie's shadow covers the
    // left half (clearing clockwise), the right half is bright. Slot 2 is bright on both sides.
    int cx = Px(-680, false), cy = static_cast<int>(190 * HEIGHT / 1080.0f);
    int left = CountScreen(cx - 30, cy - 30, cx - 4, cy + 30, IsFireball);
    int right = CountScreen(cx + 4, cy - 30, cx + 30, cy + 30, IsFireball);
    EXPECT_GT(right, 400);
    EXPECT_LT(left, right / 10);
}

TEST_F(DemoRender, HitCounter) {
    StartScene("HitCounter");
    for (int i = 0; i < 3; ++i) {
        Tap(Engine::KeyCode::Space);
        Frames(35);
    }
    Shoot("HitCounter");
    // "3 HITS" in gold around canvas (0, 300) and the gold timeout bar at (0, 200), 600 wide.
    EXPECT_GT(CountScreen(Px(-300, false), Px(250, true), Px(300, false), Px(350, true), IsGold), 500);
    EXPECT_GT(CountScreen(Px(-290, false), Px(195, true), Px(-100, false), Px(205, true), IsGold), 200);
}

TEST_F(DemoRender, InventoryWorldItems) {
    StartScene("InventoryWorldItems");
    // The hero steps onto the first coin pile (the walking itself is the scene tests' part).
    Engine::SceneObject::Find("/Demo/Hero")->GetTransform().SetPosition({-55, 10, 0});
    Frames(3);
    Shoot("InventoryWorldItems");
    // Slot 0: canvas (435, 80) from the centre, the coin icon 90 wide; slot 2 is empty.
    int sx = Px(435, false), sy = Px(80, true);
    EXPECT_GT(CountScreen(sx - 25, sy - 25, sx + 25, sy + 25, IsGold), 300);
    int ex = Px(435 + 260, false);
    EXPECT_EQ(CountScreen(ex - 25, sy - 25, ex + 25, sy + 25, IsGold), 0);
}

TEST_F(DemoRender, CharacterPortrait) {
    StartScene("CharacterPortrait");
    Frames(30);
    Shoot("CharacterPortrait");
    // The window's opening: 354 canvas units square, 520 right of the middle, from 207 below it to
    // 147 above (the title band is above the opening).
    int x0 = Px(520 - 177, false), x1 = Px(520 + 177, false), y0 = Px(-207, true), y1 = Px(147, true);
    int area = (x1 - x0) * (y1 - y0);
    EXPECT_GT(CountScreen(x0, y0, x1, y1, IsPortraitBackdrop), area / 4);
    // The close-up: several times the armour pixels of the whole small hero in the room.
    int inPortrait = CountScreen(x0, y0, x1, y1, IsArmour);
    Engine::Vector3 hero = Engine::SceneObject::Find("/Demo/Hero")->GetTransform().Position();
    Engine::Vector3 lo = camera.WorldToScreenPoint(hero + Engine::Vector3{-6, -6, 0});
    Engine::Vector3 hi = camera.WorldToScreenPoint(hero + Engine::Vector3{6, 8, 0});
    int inRoom = CountScreen(static_cast<int>(lo.x), static_cast<int>(lo.y), static_cast<int>(hi.x), static_cast<int>(hi.y), IsArmour);
    EXPECT_GT(inRoom, 30);
    EXPECT_GT(inPortrait, inRoom * 4);
}

TEST_F(DemoRender, WorkerTaskQueue) {
    StartScene("WorkerTaskQueue");
    Frames(150);
    Shoot("WorkerTaskQueue");
    auto* demo = Engine::SceneObject::Find("/Demo")->GetComponent<KitDemos::WorkerTaskQueueDemo>();
    ASSERT_NE(demo, nullptr);
    int working = 0;
    for (const auto& w : demo->Workers()) {
        if (w.state != KitDemos::WorkerTaskQueueDemo::State::Working) continue;
        ++working;
        Engine::Vector3 at = w.rig->GetPosition();
        EXPECT_GT(CountWorld(at + Engine::Vector3{-3, -1, 0}, at + Engine::Vector3{3, 6, 0}, IsDrawn), 30) << "a worker at its station";
    }
    EXPECT_GE(working, 1);
    // The three stations' pads.
    for (float x : {-28.0f, 0.0f, 28.0f}) EXPECT_GT(CountWorld({x - 5, 3, 0}, {x + 5, 13, 0}, IsDrawn), 150) << x;
    // Nothing drawn in the empty floor between the stations and the homes on the far left.
    EXPECT_EQ(CountWorld({-55, -10, 0}, {-45, 0, 0}, IsDrawn), 0);
}

}  // namespace
