/*
 * Runs the frame from submission to presentation and chooses the backend that draws it. Render
 * fills one queue from the live renderers and one from the overlays, builds each and hands them to
 * the backend, counting into stats as it goes. The install functions pair a GL backend with a
 * window, or fall back to the null backend with none. The static Renderer functions forward to the
 * current runtime's system and cope with there being none.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/EngineOptions.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/GlBackend.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RendererComponent.h"
#include "engine/render/Screenshot.h"

namespace Engine {
namespace {
// Items and vertices of a queue, once however many cameras draw it.
void CountQueue(const RenderQueue& queue, FrameStats& stats) {
    // The queue must be built already, because vertices are summed from its draw calls. An item
    // without indices therefore counts as an item but adds no vertices.
    stats.items += static_cast<int>(queue.ItemCount());
    for (const DrawCall& call : queue.DrawCalls()) stats.vertices += static_cast<int>(call.vertexCount);
}
}  // namespace

RenderSystem::RenderSystem(std::unique_ptr<RenderBackend> backend, std::unique_ptr<Window> window)
    : window(std::move(window)), backend(std::move(backend)) {}

RenderSystem::~RenderSystem() {
    // The destructor body runs before the members are destroyed, so the backend and window still
    // exist while the pixels are read.
    if (!screenshotOnExit.empty()) CaptureScreenshot(screenshotOnExit);
}

RenderSystem* RenderSystem::Current() {
    Runtime* runtime = Runtime::Current();
    return runtime == nullptr ? nullptr : runtime->FindSystem<RenderSystem>();
}

// Null and repeated registrations are ignored, so a drawer draws once per frame. The pointer is
// not owned: a drawer must be removed before it is destroyed.
void RenderSystem::AddOverlay(OverlayDrawer* drawer) {
    if (drawer != nullptr && std::find(overlays.begin(), overlays.end(), drawer) == overlays.end()) overlays.push_back(drawer);
}

void RenderSystem::RemoveOverlay(OverlayDrawer* drawer) {
    overlays.erase(std::remove(overlays.begin(), overlays.end(), drawer), overlays.end());
}

void RenderSystem::Render() {
    // The window's size is refreshed before Screen is read; the overlay view and the backend's
    // frame then share the same two numbers.
    if (window != nullptr) window->RefreshSize();
    const int width = Screen::Width(), height = Screen::Height();
    const CameraView screen = CameraView::ScreenSpace(width, height);
    backend->BeginFrame(width, height);
    stats = {};

    // The world is submitted once and drawn by every camera.
    worldQueue.Clear();
    // The order of the live list becomes the submission order, which decides between equal sorting
    // orders.
    for (RendererComponent* renderer : RendererComponent::Live()) renderer->Submit(worldQueue);
    worldQueue.Build();
    Camera::AllCameras(cameras);
    // Without a camera nothing else would clear the frame, so an empty queue is drawn just to make
    // it black. This does not count as a view.
    if (cameras.empty()) backend->DrawQueue(screen, RenderQueue::Empty(), true, Color::Black());
    for (const Camera* camera : cameras) {
        // Each camera reuses the one built queue. With 5 draw calls and two cameras, drawCalls
        // reaches 10 and views 2, while items and vertices are counted once below.
        backend->DrawQueue(camera->View(), worldQueue, camera->clearColor, camera->backgroundColor);
        stats.drawCalls += static_cast<int>(worldQueue.DrawCalls().size());
        ++stats.views;
    }
    CountQueue(worldQueue, stats);

    overlayQueue.Clear();
    for (OverlayDrawer* drawer : overlays) drawer->DrawOverlay(overlayQueue, screen);
    // With no overlay items the whole pass is skipped and no view is counted. Otherwise it is
    // drawn without clearing, to keep the world underneath.
    if (overlayQueue.ItemCount() > 0) {
        overlayQueue.Build();
        backend->DrawQueue(screen, overlayQueue, false, Color::Clear());
        stats.drawCalls += static_cast<int>(overlayQueue.DrawCalls().size());
        CountQueue(overlayQueue, stats);
        ++stats.views;
    }
    backend->EndFrame();
    if (window != nullptr) window->SwapBuffers();
}

bool RenderSystem::CaptureScreenshot(const std::string& path) {
    std::vector<std::uint8_t> pixels;
    int w = 0, h = 0;
    if (!backend->ReadPixels(pixels, w, h)) {
        Log::Warning("Screenshot '" + path + "' not written: the " + backend->Name() + " backend has no frame to read");
        return false;
    }
    std::string error;
    if (!WritePng(path, pixels, w, h, &error)) {
        Log::Error("Screenshot '" + path + "' could not be written" + (error.empty() ? "" : ": " + error));
        return false;
    }
    Log::Info("Screenshot written to '" + path + "'");
    return true;
}

bool Renderer::CaptureScreenshot(const std::string& path) {
    RenderSystem* system = RenderSystem::Current();
    if (system == nullptr) {
        Log::Warning("Screenshot '" + path + "' not written: no render system");
        return false;
    }
    return system->CaptureScreenshot(path);
}

FrameStats Renderer::LastFrame() {
    RenderSystem* system = RenderSystem::Current();
    return system == nullptr ? FrameStats{} : system->LastFrame();
}

RenderSystem* InstallWindowedRenderSystem(Runtime& runtime, const WindowSettings& settings, std::string* error) {
    std::unique_ptr<Window> window = Window::Create(settings, error);
    if (window == nullptr) return nullptr;
    std::unique_ptr<RenderBackend> backend = CreateGlBackend(window->IsGles(), error);
    // Returning here destroys the new window through its unique_ptr, so a failed GL setup leaves
    // nothing installed.
    if (backend == nullptr) return nullptr;
    return &runtime.AddSystem<RenderSystem>(std::move(backend), std::move(window));
}

void InstallRenderSystem(Runtime& runtime, const EngineOptions& options) {
    RenderSystem* system = nullptr;
    if (!options.headless) {
        WindowSettings settings;
        settings.width = options.screenWidth;
        settings.height = options.screenHeight;
        std::string error;
        system = InstallWindowedRenderSystem(runtime, settings, &error);
        if (system == nullptr)
            Log::Error("No rendering window (" + error + "); drawing nothing");
        else
            Log::Info("Rendering with GL " + system->GetWindow()->GlVersion());
    }
    // Reached with null both for headless runs and after a failed window, so a render system
    // exists either way.
    if (system == nullptr) system = &runtime.AddSystem<RenderSystem>(std::make_unique<NullBackend>(), nullptr);
    // With the null backend a path set here leads only to a logged warning at exit, as there are
    // no pixels.
    system->SetScreenshotOnExit(options.screenshotPath);
}

}  // namespace Engine
