#pragma once
// What executes a frame's draw calls: the GL backend (GlBackend.h) when there is a window, the null
// backend (NullBackend.h) otherwise.

#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/CameraView.h"
#include "engine/render/RenderQueue.h"

namespace Engine {

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual const char* Name() const = 0;

    // A new frame of this size in pixels.
    virtual void BeginFrame(int width, int height) = 0;
    // Draws a built queue through `view`; clears the view's viewport first when `clear` is set.
    virtual void DrawQueue(const CameraView& view, const RenderQueue& queue, bool clear, Color clearColor) = 0;
    // Finishes the frame (the window then swaps).
    virtual void EndFrame() = 0;
    // The last finished frame, RGBA8 top row first; false when the backend has no pixels.
    virtual bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) = 0;
};

}  // namespace Engine
