// The player test room drawn by the GL backend after a scripted walk to the right and one pistol
// shot along the open lane between the centre blocks: the player, the ammunition text "11/12" and
// the tracer must be on screen where they belong.

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/player/Player.h"
#include "tests/support/RenderedGame.h"

namespace {

using Engine::Input;
using Engine::Vector3;
using TestSupport::Rgb;

class PlayerRoomShot : public TestSupport::RenderedGame {
protected:
    void SetUp() override { StartScene("PlayerTestRoom"); }
};

// The player's suit (teal) and the tracer's warm yellow; the HUD text is white.
bool IsSuit(Rgb c) { return c.g > 140 && c.b > 130 && c.r < 120; }
bool IsTracer(Rgb c) { return c.r > 170 && c.g > 140 && c.b < 170 && c.r > c.b + 40; }
bool IsWhite(Rgb c) { return c.r > 225 && c.g > 225 && c.b > 225; }

TEST_F(PlayerRoomShot, PlayerHudTextAndTracerAreDrawn) {
    Input::SetScriptedJoystick(Engine::Vector2{1.0f, 0.0f});
    Frames(30);
    Input::SetScriptedJoystick(std::nullopt);
    Frames(60);  // the camera catches up
    Player* player = Player::Instance();
    ASSERT_NE(player, nullptr);
    Vector3 at = player->GetPosition();
    // Straight right along y = 0: the lane between the centre blocks (y ±10) to the right wall.
    Vector3 target{at.x + 80, at.y, 0};
    Vector3 screen = Engine::Camera::Main()->WorldToScreenPoint(target);
    Input::SetPointerPosition({screen.x, screen.y});
    Frames(10);  // the rig turns to the pointer
    Input::BeginFrame();
    Input::SetPointerButton(0, true);
    runtime.Frame(1.0f / 60.0f);

    ReadFrame();

    EXPECT_EQ(Engine::SceneObject::Find("/Canvas/UI_Weapon/ammoText")->GetComponent<Engine::Text>()->text, "11/12");
    // The player: suit pixels around its position, none in an empty floor patch far from it.
    EXPECT_GT(CountWorld(at + Vector3{-5, -8, 0}, at + Vector3{5, 8, 0}, IsSuit), 10);
    EXPECT_EQ(CountWorld(at + Vector3{20, 25, 0}, at + Vector3{30, 35, 0}, IsSuit), 0);
    // The tracer crosses the lane 20…40 units right of the player; nothing like it above the blocks.
    EXPECT_GT(CountWorld(at + Vector3{20, -4, 0}, at + Vector3{40, 4, 0}, IsTracer), 5);
    EXPECT_EQ(CountWorld(at + Vector3{20, 30, 0}, at + Vector3{40, 38, 0}, IsTracer), 0);
    // The ammunition text in the weapon display at the top centre (canvas 1920 × 1080 scaled to the
    // frame: the display spans x 780…1140 and y 910…1050, its text x 990…1120 and y 940…1020): white
    // glyphs inside the text's rectangle, none in the empty top-left corner.
    float k = static_cast<float>(height) / 1080.0f;
    auto px = [&](float canvas) { return static_cast<int>(canvas * k); };
    EXPECT_GT(CountScreen(px(990), px(940), px(1120), px(1020), IsWhite), 40);
    EXPECT_EQ(CountScreen(0, height - px(60), px(300), height, IsWhite), 0);
}

}  // namespace
