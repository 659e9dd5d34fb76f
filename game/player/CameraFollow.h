#pragma once
// Glides the camera towards a position given by a function (3 × frame time of the remaining
// distance per frame) and eases its orthographic size towards a zoom given by another function
// (1 × frame time of the remaining difference), never passing the zoom target.

#include <functional>

#include "engine/core/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Quillfen::Components {

class CameraFollow : public Engine::Component {
    ROLLFIRE_COMPONENT(CameraFollow)
public:
    using PositionFunc = std::function<Engine::Vector3()>;
    using ZoomFunc = std::function<float()>;

    static constexpr float MOVE_SPEED = 3.0f;
    static constexpr float ZOOM_SPEED = 1.0f;

    static CameraFollow* Instance() { return instance.Get(); }

    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

    void Setup(PositionFunc positionFunc, ZoomFunc zoomFunc, bool teleportToFollowPosition, bool instantZoom);
    void SetCameraFollowPosition(Engine::Vector3 cameraFollowPosition);
    void SetGetCameraFollowPositionFunc(PositionFunc positionFunc) { GetCameraFollowPositionFunc = std::move(positionFunc); }
    void SetCameraZoom(float cameraZoom);
    void SetGetCameraZoomFunc(ZoomFunc zoomFunc) { GetCameraZoomFunc = std::move(zoomFunc); }

    // Scene data: the camera moved and zoomed (the camera of this object when none).
    Engine::Ref<Engine::Camera> myCamera;

private:
    static inline Engine::Ref<CameraFollow> instance;

    void MoveStep(Engine::Camera& camera);
    void ZoomStep(Engine::Camera& camera);

    PositionFunc GetCameraFollowPositionFunc;
    ZoomFunc GetCameraZoomFunc;
};

// Configures a CameraFollow on its first frame from a transform to follow and a zoom value.
class CameraFollowSetup : public Engine::Component {
    ROLLFIRE_COMPONENT(CameraFollowSetup)
public:
    void OnStart() override;

    Engine::Ref<CameraFollow> cameraFollow;
    Engine::Ref<Engine::SceneObject> followTransform;
    float zoom = 60.0f;
};

}  // namespace Quillfen::Components
