#pragma once
// The mathematics of an orthographic view: what part of the world a viewport of the screen shows.
// Screen points are pixels from the screen's lower-left corner; viewport points are 0…1 over the
// camera's viewport rectangle. z passes through unchanged (it carries no depth in 2D).

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace Engine {

// A rectangle in normalised screen coordinates (0…1 from the lower-left).
struct ViewportRect {
    float x = 0.0f, y = 0.0f, width = 1.0f, height = 1.0f;
};

struct CameraView {
    Vector2 center;                // world point at the viewport's centre
    float orthographicSize = 5.0f;  // half the visible height in world units
    int screenWidth = 1920;
    int screenHeight = 1080;
    ViewportRect viewport;

    // A view whose world units are screen pixels, origin at the lower-left (UI canvases).
    static CameraView ScreenSpace(int width, int height);

    float PixelWidth() const { return viewport.width * static_cast<float>(screenWidth); }
    float PixelHeight() const { return viewport.height * static_cast<float>(screenHeight); }
    float Aspect() const;
    float HalfWidth() const { return orthographicSize * Aspect(); }

    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewportPoint) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
};

}  // namespace Engine
