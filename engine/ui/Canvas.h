#pragma once
// The root of a UI: its rectangle covers the screen (overlay) or a camera's view (screen-space
// camera), in canvas units that the scaler derives from a 1920×1080 reference resolution. The canvas
// places its own Transform so that its children have true world positions:
//   ScreenSpaceOverlay  world units are screen pixels from the lower-left corner
//   ScreenSpaceCamera   the canvas fills the view of `worldCamera` (the main camera when none), so a
//                       camera's screen-to-world point lands on the canvas plane
// Canvases draw after the world, in `sortingOrder` order, each in hierarchy order (later on top).
// A canvas under another canvas is part of that one. Needs a RectTransform (added when missing).

#include <vector>

#include "engine/core/Vector2.h"
#include "engine/render/Affine2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/CanvasScaler.h"

namespace Engine {

class Camera;
class RectTransform;

enum class CanvasRenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

class Canvas : public Component {
    ROLLFIRE_COMPONENT(Canvas)
public:
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;
    float planeDistance = 100.0f;
    int sortingOrder = 0;
    // The scaler.
    CanvasScaleMode uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution = CanvasScaler::DEFAULT_REFERENCE;
    float matchWidthOrHeight = 0.0f;
    float scaleFactor = 1.0f;

    // Enabled root canvases in drawing order (sorting order, then the order they were enabled).
    static void RootCanvases(std::vector<Canvas*>& out);

    bool IsRoot() const;
    CanvasScaler Scaler() const;
    // Screen pixels per canvas unit, from the last placement.
    float ScaleFactor() const { return placedScaleFactor; }
    // The camera a camera-mode canvas follows; null for an overlay (or without any camera).
    Camera* ViewCamera() const;
    RectTransform& Rect() const { return *rect; }

    // Fits the canvas to the screen or camera as it is now (the UI system calls it every frame).
    void UpdatePlacement();
    // Between screen pixels (from the lower-left) and the canvas's world plane.
    Vector2 ScreenToWorld(Vector2 screen) const;
    Vector2 WorldToScreen(Vector2 world) const;
    // World plane to screen pixels as one affine map (exact for orthographic views).
    Affine2D WorldToScreenAffine() const;

    ~Canvas() override;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    RectTransform* rect = nullptr;
    float placedScaleFactor = 1.0f;
    long enableSequence = 0;
};

}  // namespace Engine
