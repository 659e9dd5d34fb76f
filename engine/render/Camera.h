#pragma once
// The orthographic camera component: its object's position is the view's centre, `orthographicSize`
// half the visible height in world units; the aspect ratio follows the screen (Screen.h) and the
// viewport rectangle. Cameras draw in `depth` order, each clearing its viewport when `clearColor` is set.

#include <vector>

#include "engine/core/Color.h"
#include "engine/render/CameraView.h"
#include "engine/scene/Component.h"

namespace Engine {

class Camera : public Component {
    ROLLFIRE_COMPONENT(Camera)
public:
    ~Camera() override;

    float orthographicSize = 5.0f;
    // Kept for perspective-style users (a field-of-view ease); the view itself is orthographic.
    float fieldOfView = 60.0f;
    Color backgroundColor = Color::FromBytes(0x2B, 0x2F, 0x3A);
    bool clearColor = true;
    ViewportRect rect;
    int depth = 0;
    // Candidate for Camera::Main() (the first enabled main camera, in the order they were enabled).
    bool main = true;

    static Camera* Main();
    // Enabled cameras in drawing order (depth, then enable order).
    static void AllCameras(std::vector<Camera*>& out);

    CameraView View() const;
    float Aspect() const { return View().Aspect(); }
    Vector3 ScreenToWorldPoint(Vector3 screen) const { return View().ScreenToWorldPoint(screen); }
    Vector3 WorldToScreenPoint(Vector3 world) const { return View().WorldToScreenPoint(world); }
    Vector3 ViewportToWorldPoint(Vector3 p) const { return View().ViewportToWorldPoint(p); }
    Vector3 WorldToViewportPoint(Vector3 world) const { return View().WorldToViewportPoint(world); }

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
