// The effects sample scene drawn by the GL backend after a scripted minute of play: clicks that
// spray blood towards the pointer, a hit on the dummy (damage popup) and a shot (tracer, flash).
// Pixels are checked with a tolerance at the places the effects must be.

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/input/Input.h"
#include "engine/platform/EngineOptions.h"
#include "engine/setup/EngineSystems.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/effects/BloodParticleSystemHandler.h"
#include "game/registry/GameRegistry.h"

namespace {

using Engine::Vector3;

constexpr int WIDTH = 1280;
constexpr int HEIGHT = 720;

struct Rgb {
    int r, g, b;
};

class EffectsShowcaseShot : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Window::UseOffscreenWithoutDisplay();
        Engine::Input::Reset();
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
        ASSERT_TRUE(Engine::SceneManager::LoadSceneNow("EffectsShowcase", error)) << error;
        Frames(2);
    }
    void TearDown() override { Engine::Input::Reset(); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Engine::Input::BeginFrame();
            runtime.Frame(1.0f / 60.0f);
        }
    }
    void PointAt(Vector3 world) const {
        Vector3 screen = Engine::Camera::Main()->WorldToScreenPoint(world);
        Engine::Input::SetPointerPosition({screen.x, screen.y});
    }
    void Press(void (*set)(bool)) {
        Engine::Input::BeginFrame();
        set(true);
        runtime.Frame(1.0f / 60.0f);
        Engine::Input::BeginFrame();
        set(false);
        runtime.Frame(1.0f / 60.0f);
    }

    void ReadFrame() {
        camera = Engine::Camera::Main()->View();
        ASSERT_TRUE(render->Backend().ReadPixels(pixels, width, height));
    }

    Rgb At(Vector3 world) const {
        Vector3 s = camera.WorldToScreenPoint(world);
        int px = std::clamp(static_cast<int>(s.x), 0, width - 1);
        int py = std::clamp(static_cast<int>(s.y), 0, height - 1);
        const std::uint8_t* p = &pixels[(static_cast<std::size_t>(height - 1 - py) * static_cast<std::size_t>(width) + static_cast<std::size_t>(px)) * 4];
        return {p[0], p[1], p[2]};
    }
    // World-space samples of a rectangle (every half unit) that pass `test`.
    template <typename Test>
    int Count(Vector3 from, Vector3 to, Test test) const {
        int n = 0;
        for (float y = from.y; y <= to.y; y += 0.5f)
            for (float x = from.x; x <= to.x; x += 0.5f) n += test(At({x, y, 0})) ? 1 : 0;
        return n;
    }

    Engine::Runtime runtime;
    Engine::RenderSystem* render = nullptr;
    Engine::CameraView camera;
    std::vector<std::uint8_t> pixels;
    int width = 0;
    int height = 0;
};

bool IsBlood(Rgb c) { return c.r > 90 && c.r > 2 * c.g && c.r > 2 * c.b; }
bool IsTracer(Rgb c) { return c.r > 170 && c.g > 140 && c.b < 170 && c.r > c.b + 40; }
bool IsPopup(Rgb c) { return c.r > 200 && c.g > 120 && c.g < 230 && c.b < 90; }

TEST_F(EffectsShowcaseShot, ParticlesTracerAndPopupAreDrawnWhereTheyBelong) {
    // Three clicks: blood flies from the shooter (-60, 0) towards the pointer.
    const Vector3 aims[] = {{-60, 40, 0}, {-100, -40, 0}, {-20, -40, 0}};
    for (Vector3 aim : aims) {
        PointAt(aim);
        Press([](bool down) { Engine::Input::SetPointerButton(0, down); });
    }
    ASSERT_TRUE(BloodParticleSystemHandler::Instance);
    Frames(60);  // every drop has stopped
    // The dummy's own colours in the popup's place, before the hit.
    ReadFrame();
    const Vector3 popupFrom{38, 0, 0}, popupTo{58, 20, 0};
    int popupBefore = Count(popupFrom, popupTo, IsPopup);
    Press([](bool down) { Engine::Input::SetKey(Engine::KeyCode::P, down); });
    Frames(8);
    // The shot towards the right wall (its face at x = 94), passing 20 units below the dummy so
    // that the popup's place stays clear of it.
    PointAt({90, -30, 0});
    Engine::Input::BeginFrame();
    Engine::Input::SetKey(Engine::KeyCode::Space, true);
    runtime.Frame(1.0f / 60.0f);

    ReadFrame();
    if (const char* path = std::getenv("ROLLFIRE_SHOT")) render->CaptureScreenshot(path);

    // Blood lies along the first click's line (straight up from the shooter), from about 7 to 45
    // units out, and not in the empty upper right.
    EXPECT_GT(Count({-64, 10, 0}, {-56, 40, 0}, IsBlood), 8);
    EXPECT_EQ(Count({20, 25, 0}, {90, 45, 0}, IsBlood), 0);
    // The tracer runs from the muzzle towards (90, -30); sample the middle of the line.
    Vector3 dir = (Vector3{90, -30, 0} - Vector3{-60, 0, 0}).Normalized();
    Vector3 mid = Vector3{-60, 0, 0} + dir * 80.0f;
    EXPECT_GT(Count(mid - Vector3{3, 3, 0}, mid + Vector3{3, 3, 0}, IsTracer), 3);
    EXPECT_EQ(Count({-20, 20, 0}, {20, 30, 0}, IsTracer), 0);
    // The popup has drifted up and right of the dummy (40, 0).
    EXPECT_GT(Count(popupFrom, popupTo, IsPopup), popupBefore + 3);
    EXPECT_EQ(Count({-40, -40, 0}, {-20, -30, 0}, IsPopup), 0);
}

}  // namespace
