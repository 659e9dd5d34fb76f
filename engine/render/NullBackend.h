#pragma once
// The backend of headless runs: draws nothing and records what would have been drawn, so tests can
// check order, batching and sizes without GL.

#include <string>
#include <vector>

#include "engine/render/RenderBackend.h"

namespace Engine {

struct RecordedDraw {
    int view;  // index of the queue in the frame (0: the first camera)
    int sortingOrder;
    const Material* material;
    const Texture* texture;
    const Mesh* mesh;
    std::uint32_t vertexCount;
    std::uint32_t indexCount;
    int itemCount;
};

class NullBackend : public RenderBackend {
public:
    const char* Name() const override { return "null"; }
    void BeginFrame(int width, int height) override;
    void DrawQueue(const CameraView& view, const RenderQueue& queue, bool clear, Color clearColor) override;
    void EndFrame() override {}
    bool ReadPixels(std::vector<std::uint8_t>&, int&, int&) override { return false; }

    // The draws of the current (or last) frame, in drawing order.
    const std::vector<RecordedDraw>& Draws() const { return draws; }
    const std::vector<CameraView>& Views() const { return views; }

private:
    std::vector<RecordedDraw> draws;
    std::vector<CameraView> views;
};

}  // namespace Engine
