/*
 * Records draw calls without drawing them, keeping views and draws until the next BeginFrame.
 */
#include "engine/render/NullBackend.h"

namespace Engine {

void NullBackend::BeginFrame(int, int) {
    draws.clear();
    views.clear();
}

void NullBackend::DrawQueue(const CameraView& view, const RenderQueue& queue, bool, Color) {
    // Taken before the push, the size is the new view's index, linking its draws to it.
    const int index = static_cast<int>(views.size());
    views.push_back(view);
    for (const DrawCall& call : queue.DrawCalls())
        draws.push_back(RecordedDraw{index, call.sortingOrder, call.material, call.texture, call.mesh, call.vertexCount,
                                     call.indexCount, call.itemCount});
}

}  // namespace Engine
