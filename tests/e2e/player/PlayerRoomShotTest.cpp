// The player test room drawn by the GL backend after a scripted walk to the right and one pistol
// shot along the open lane between the centre blocks: the player, the ammunition text "11/12" and
// the tracer must be on screen where they belong.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/input/Input.h"
#include "engine/platform/EngineOptions.h"
#include "engine/setup/EngineSystems.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/animation/objects/V_Object.h"
#include "game/player/Player.h"
#include "game/registry/GameRegistry.h"

namespace {

using Engine::Input;
using Engine::Vector3;

constexpr int WIDTH = 1280;
constexpr int HEIGHT = 720;

struct Rgb {
    int r, g, b;
};

class PlayerRoomShot : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Window::UseOffscreenWithoutDisplay();
        Input::Reset();
        Engine::EngineOptions options;
        options.headless = false;
        options.screenWidth = WIDTH;
        options.screenHeight = HEIGHT;
        Engine::InstallEngineSystems(runtime, options);
        Engine::RegisterEngineComponents();
        RegisterGameComponents();
        ASSERT_TRUE(Engine::Layers::Load());
        render = runtime.FindSystem<Engine::RenderSystem>();
        ASSERT_NE(render, nullptr);
        ASSERT_TRUE(render->HasWindow()) << "no GL window could be made";
        std::string error;
        ASSERT_TRUE(Engine::SceneManager::LoadSceneNow("PlayerTestRoom", error)) << error;
        Frames(2);
    }
    void TearDown() override {
        Input::Reset();
        V_ObjectSystem::V_Object::CleanUpAllObjects();
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Input::BeginFrame();
            runtime.Frame(1.0f / 60.0f);
        }
    }
    void ReadFrame() {
        camera = Engine::Camera::Main()->View();
        ASSERT_TRUE(render->Backend().ReadPixels(pixels, width, height));
    }
    // The pixel at screen (x, y) from the lower-left.
    Rgb Pixel(int x, int y) const {
        x = std::clamp(x, 0, width - 1);
        y = std::clamp(y, 0, height - 1);
        const std::uint8_t* p = &pixels[(static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4];
        return {p[0], p[1], p[2]};
    }
    Rgb At(Vector3 world) const {
        Vector3 s = camera.WorldToScreenPoint(world);
        return Pixel(static_cast<int>(s.x), static_cast<int>(s.y));
    }
    template <typename Test>
    int CountWorld(Vector3 from, Vector3 to, Test test) const {
        int n = 0;
        for (float y = from.y; y <= to.y; y += 0.5f)
            for (float x = from.x; x <= to.x; x += 0.5f) n += test(At({x, y, 0})) ? 1 : 0;
        return n;
    }
    template <typename Test>
    int CountScreen(int x0, int y0, int x1, int y1, Test test) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += test(Pixel(x, y)) ? 1 : 0;
        return n;
    }

    Engine::Runtime runtime;
    Engine::RenderSystem* render = nullptr;
    Engine::CameraView camera;
    std::vector<std::uint8_t> pixels;
    int width = 0;
    int height = 0;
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
    if (const char* path = std::getenv("ROLLFIRE_SHOT")) render->CaptureScreenshot(path);

    EXPECT_EQ(Engine::SceneObject::Find("/Canvas/UI_Weapon/ammoText")->GetComponent<Engine::Text>()->text, "11/12");
    // The player: suit pixels around its position, none in an empty floor patch far from it.
    EXPECT_GT(CountWorld(at + Vector3{-5, -8, 0}, at + Vector3{5, 8, 0}, IsSuit), 10);
    EXPECT_EQ(CountWorld(at + Vector3{20, 25, 0}, at + Vector3{30, 35, 0}, IsSuit), 0);
    // The tracer crosses the lane 20…40 units right of the player; nothing like it above the blocks.
    EXPECT_GT(CountWorld(at + Vector3{20, -4, 0}, at + Vector3{40, 4, 0}, IsTracer), 5);
    EXPECT_EQ(CountWorld(at + Vector3{20, 30, 0}, at + Vector3{40, 38, 0}, IsTracer), 0);
    // The ammunition text at the lower right (canvas 1920 × 1080 scaled to the frame): white glyphs
    // inside its rectangle, none in the empty middle of the screen's bottom edge.
    float k = static_cast<float>(height) / 1080.0f;
    auto px = [&](float canvas) { return static_cast<int>(canvas * k); };
    int textLeft = width - px(40 + 20 + 130), textRight = width - px(40 + 20);
    EXPECT_GT(CountScreen(textLeft, px(70), textRight, px(150), IsWhite), 40);
    EXPECT_EQ(CountScreen(width / 2 - 60, 0, width / 2 + 60, px(60), IsWhite), 0);
}

}  // namespace
