#pragma once
// The render system of the frame loop. Render() draws, in order:
//   1. every enabled camera (depth order) with the world's enabled renderers (RendererComponent),
//   2. the overlays (UI canvases) in a screen-space view, pixels from the lower-left,
// then presents the frame (swaps the window) when there is one.
//
// Overlays: an OverlayDrawer registered with AddOverlay submits into the screen-space queue every
// frame; items of all overlays are ordered together by their sorting orders, then submission.

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Window.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderQueue.h"
#include "engine/scene/Runtime.h"

namespace Engine {

class Camera;

class OverlayDrawer {
public:
    virtual ~OverlayDrawer() = default;
    // `screen` is the screen-space view (width × height pixels); a canvas in camera mode may use
    // Camera::Main() to place itself instead.
    virtual void DrawOverlay(RenderQueue& queue, const CameraView& screen) = 0;
};

// Counts of the last frame: draw calls of every view, submitted items and vertices (once, however
// many cameras draw them), views drawn (cameras, plus one for the overlays).
struct FrameStats {
    int drawCalls = 0;
    int items = 0;
    int vertices = 0;
    int views = 0;
};

class RenderSystem : public EngineSystem {
public:
    // Without a window the backend should be the null backend.
    RenderSystem(std::unique_ptr<RenderBackend> backend, std::unique_ptr<Window> window);
    ~RenderSystem() override;

    // The render system of the current runtime, or null.
    static RenderSystem* Current();

    void Render() override;

    void AddOverlay(OverlayDrawer* drawer);
    void RemoveOverlay(OverlayDrawer* drawer);

    const FrameStats& LastFrame() const { return stats; }
    RenderBackend& Backend() { return *backend; }
    Window* GetWindow() { return window.get(); }
    bool HasWindow() const { return window != nullptr; }

    // Writes the last drawn frame as a PNG; false (logged) without pixels or when writing failed.
    bool CaptureScreenshot(const std::string& path);
    // Written when the system ends (after the program's last frame); "" for none.
    void SetScreenshotOnExit(std::string path) { screenshotOnExit = std::move(path); }

private:
    // The window (and its GL context) outlives the backend's GL objects.
    std::unique_ptr<Window> window;
    std::unique_ptr<RenderBackend> backend;
    std::vector<OverlayDrawer*> overlays;
    std::vector<Camera*> cameras;
    RenderQueue worldQueue;
    RenderQueue overlayQueue;
    FrameStats stats;
    std::string screenshotOnExit;
};

// Static access to the current runtime's render system.
class Renderer {
public:
    static bool CaptureScreenshot(const std::string& path);
    // The last frame's counts (zeros without a render system).
    static FrameStats LastFrame();
    static int DrawCallsLastFrame() { return LastFrame().drawCalls; }
};

// Installs the render system: GL in a new window unless `headless`, else (or when no window can be
// made) the null backend.
struct EngineOptions;
void InstallRenderSystem(Runtime& runtime, const EngineOptions& options);
// Installs a render system drawing with GL into a new window (vsync as given by the window's
// default); null, with `error` set and nothing installed, when no window or GL can be made.
RenderSystem* InstallWindowedRenderSystem(Runtime& runtime, const WindowSettings& settings, std::string* error);

}  // namespace Engine
