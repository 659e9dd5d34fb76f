/*
 * Moves and zooms a camera each frame towards values it asks two stored functions for, so a target
 * can change without a new setup. Either function may be empty, and that part of the camera is
 * then left alone. CameraFollowSetup supplies both functions on start, from a followed object and
 * a zoom field, and has the camera jump to them at once.
 */
#include "game/player/CameraFollow.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"

namespace Quillfen::Components {

void CameraFollow::OnCreate() {
    instance = this;
    if (!myCamera) myCamera = Owner().GetComponent<Engine::Camera>();
}

void CameraFollow::OnDestroy() {
    // Cleared only if it still points here, so a newer instance that took over is kept.
    if (instance == this) instance.Reset();
}

void CameraFollow::Setup(PositionFunc positionFunc, ZoomFunc zoomFunc, bool teleportToFollowPosition, bool instantZoom) {
    GetCameraFollowPositionFunc = std::move(positionFunc);
    GetCameraZoomFunc = std::move(zoomFunc);
    Engine::Camera* camera = myCamera.Get();
    // The functions are already stored by now, so without a camera only the immediate jump is
    // skipped.
    if (camera == nullptr) return;
    if (teleportToFollowPosition && GetCameraFollowPositionFunc) {
        Engine::Transform& t = camera->GetTransform();
        Engine::Vector3 f = GetCameraFollowPositionFunc();
        // Keeps the camera's own depth; only x and y follow.
        t.SetPosition({f.x, f.y, t.Position().z});
    }
    if (instantZoom && GetCameraZoomFunc) camera->orthographicSize = GetCameraZoomFunc();
}

void CameraFollow::SetCameraFollowPosition(Engine::Vector3 cameraFollowPosition) {
    GetCameraFollowPositionFunc = [cameraFollowPosition] { return cameraFollowPosition; };
}

void CameraFollow::SetCameraZoom(float cameraZoom) {
    GetCameraZoomFunc = [cameraZoom] { return cameraZoom; };
}

void CameraFollow::OnUpdate() {
    Engine::Camera* camera = myCamera.Get();
    if (camera == nullptr) return;
    MoveStep(*camera);
    ZoomStep(*camera);
}

void CameraFollow::MoveStep(Engine::Camera& camera) {
    if (!GetCameraFollowPositionFunc) return;
    Engine::Transform& t = camera.GetTransform();
    Engine::Vector3 position = t.Position();
    Engine::Vector3 f = GetCameraFollowPositionFunc();
    // With equal depth, the distance and the step lie in the XY plane.
    f.z = position.z;
    float d = Engine::Vector3::Distance(f, position);
    // Already there: a zero difference has no direction to normalise.
    if (d <= 0.0f) return;
    Engine::Vector3 dir = (f - position).Normalized();
    Engine::Vector3 n = position + dir * d * MOVE_SPEED * Engine::Time::DeltaTime();
    // With 10 units left and a 0.1 s frame the step is 10 * 3 * 0.1 = 3. The target itself is
    // taken only when the step would end farther away than it began, which needs a frame longer
    // than 2/3 s.
    t.SetPosition(Engine::Vector3::Distance(n, f) > d ? f : n);
}

void CameraFollow::ZoomStep(Engine::Camera& camera) {
    if (!GetCameraZoomFunc) return;
    float z = GetCameraZoomFunc();
    float diff = z - camera.orthographicSize;
    float size = camera.orthographicSize + diff * ZOOM_SPEED * Engine::Time::DeltaTime();
    // The sign of `diff` tells which side the size comes from, so a long frame stops at the
    // target: from 50 towards 60, a 2 s frame would give 70 and is cut to 60.
    if ((diff > 0.0f && size > z) || (diff <= 0.0f && size < z)) size = z;
    camera.orthographicSize = size;
}

void CameraFollowSetup::OnStart() {
    CameraFollow* follow = cameraFollow.Get();
    // The assigned reference comes first; the shared instance is the fallback.
    if (follow == nullptr) follow = CameraFollow::Instance();
    if (follow == nullptr) return;
    CameraFollow::PositionFunc positionFunc;
    if (!followTransform) {
        Engine::Log::Error("followTransform is null! Intended?");
        // The set-up still goes on, with the camera held at the world origin.
        positionFunc = [] { return Engine::Vector3{}; };
    } else {
        Engine::Ref<Engine::SceneObject> target = followTransform;
        Engine::Vector3 last = target->GetTransform().Position();
        // The last known position once the followed object is gone.
        positionFunc = [target, last]() mutable {
            if (Engine::SceneObject* o = target.Get()) last = o->GetTransform().Position();
            return last;
        };
    }
    // `zoom` is read on each call, so changing it later moves the zoom target.
    follow->Setup(std::move(positionFunc), [this] { return zoom; }, true, true);
}

}  // namespace Quillfen::Components
