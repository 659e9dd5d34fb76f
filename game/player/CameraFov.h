#pragma once
// Eases the field of view of the camera on this object towards a target (4 × frame time of the
// remaining difference per frame, clamped so it never passes the target).

#include "engine/render/Camera.h"
#include "engine/scene/Component.h"

class CameraFov : public Engine::Component {
    ROLLFIRE_COMPONENT(CameraFov)
public:
    static constexpr float EASE_SPEED = 4.0f;

    void OnCreate() override;
    void OnUpdate() override;
    void SetCameraFov(float value) { targetFov = value; }
    float GetFov() const { return fov; }

private:
    Engine::Camera* playerCamera = nullptr;
    float targetFov = 0.0f;
    float fov = 0.0f;
};
