/*
 * Draws the game through a GL window and lets tests sample the result. StartScene comes first,
 * since it finds the render system that ReadFrame uses. Pixel and At read the copy kept by the
 * last ReadFrame, not the live window, so frames run later do not show until it is called again.
 * The camera view is stored along with the pixels, which keeps world positions matched to the
 * frame they were drawn in.
 */
#include "tests/support/RenderedGame.h"

#include <algorithm>
#include <cstdlib>

#include "engine/input/Input.h"
#include "engine/platform/EngineOptions.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneManager.h"
#include "engine/setup/EngineSystems.h"
#include "game/registry/GameRegistry.h"

namespace TestSupport {

void RenderedGame::StartScene(const std::string& sceneName) {
    Engine::Window::UseOffscreenWithoutDisplay();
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
    ASSERT_TRUE(Engine::SceneManager::LoadSceneNow(sceneName, error)) << error;
    Frames(2);
}


void RenderedGame::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        Engine::Input::BeginFrame();
        runtime.Frame(1.0f / 60.0f);
    }
}

void RenderedGame::ReadFrame() {
    camera = Engine::Camera::Main()->View();
    ASSERT_TRUE(render->Backend().ReadPixels(pixels, width, height));
    if (const char* path = std::getenv("ROLLFIRE_SHOT")) render->CaptureScreenshot(path);
}

Rgb RenderedGame::Pixel(int x, int y) const {
    // Needs an earlier ReadFrame, as width and height start at 0. A point outside gives the
    // nearest edge pixel: x = 1300 in a frame 1280 wide reads column 1279.
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    // The rows are stored top first while y counts from the bottom, hence the flip: at height 720,
    // y = 0 reads row 719. Each pixel takes 4 bytes, of which the first three are returned.
    const std::uint8_t* p =
        &pixels[(static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4];
    return {p[0], p[1], p[2]};
}

Rgb RenderedGame::At(Engine::Vector3 world) const {
    Engine::Vector3 s = camera.WorldToScreenPoint(world);
    // The casts drop the fraction, so a point at x = 10.9 reads column 10.
    return Pixel(static_cast<int>(s.x), static_cast<int>(s.y));
}

}  // namespace TestSupport
