/*
 * Converts points between screen pixels, viewport fractions and world units. The screen
 * conversions go through the viewport ones, so the world mapping exists once in each direction.
 */
#include "engine/render/CameraView.h"

namespace Engine {

CameraView CameraView::ScreenSpace(int width, int height) {
    CameraView view;
    view.screenWidth = width;
    view.screenHeight = height;
    // With the centre at half the size, a 1920x1080 view has centre (960, 540) and half height
    // 540. HalfWidth then gives 960, so x runs from 0 to 1920.
    view.center = {static_cast<float>(width) * 0.5f, static_cast<float>(height) * 0.5f};
    view.orthographicSize = static_cast<float>(height) * 0.5f;
    return view;
}

float CameraView::Aspect() const {
    const float h = PixelHeight();
    return h > 0.0f ? PixelWidth() / h : 1.0f;
}

Vector3 CameraView::ViewportToWorldPoint(Vector3 p) const {
    return {center.x + (p.x * 2.0f - 1.0f) * HalfWidth(), center.y + (p.y * 2.0f - 1.0f) * orthographicSize, p.z};
}

Vector3 CameraView::WorldToViewportPoint(Vector3 world) const {
    const float hw = HalfWidth();
    const float hh = orthographicSize;
    // A view with no extent has no inverse; its points map to the middle, 0.5, instead of dividing
    // by zero.
    return {hw != 0.0f ? ((world.x - center.x) / hw + 1.0f) * 0.5f : 0.5f,
            hh != 0.0f ? ((world.y - center.y) / hh + 1.0f) * 0.5f : 0.5f, world.z};
}

Vector3 CameraView::ScreenToWorldPoint(Vector3 screen) const {
    const float pw = PixelWidth();
    const float ph = PixelHeight();
    const float left = viewport.x * static_cast<float>(screenWidth);
    const float bottom = viewport.y * static_cast<float>(screenHeight);
    return ViewportToWorldPoint({pw > 0.0f ? (screen.x - left) / pw : 0.5f, ph > 0.0f ? (screen.y - bottom) / ph : 0.5f, screen.z});
}

Vector3 CameraView::WorldToScreenPoint(Vector3 world) const {
    const Vector3 v = WorldToViewportPoint(world);
    return {viewport.x * static_cast<float>(screenWidth) + v.x * PixelWidth(),
            viewport.y * static_cast<float>(screenHeight) + v.y * PixelHeight(), v.z};
}

}  // namespace Engine
