/*
 * Starts with target and current value both taken from the camera, so the view stays still until
 * SetCameraFov sets another target.
 */
#include "game/player/CameraFov.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"

void CameraFov::OnCreate() {
    playerCamera = Owner().GetComponent<Engine::Camera>();
    if (playerCamera != nullptr) targetFov = fov = playerCamera->fieldOfView;
}

void CameraFov::OnUpdate() {
    if (playerCamera == nullptr) return;
    // A frame of 0.25 s or longer lands exactly on the target, as 0.25 * 4 = 1.
    fov += (targetFov - fov) * std::min(1.0f, Engine::Time::DeltaTime() * EASE_SPEED);
    playerCamera->fieldOfView = fov;
}
