#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/platform/Screen.h"
#include "engine/scene/SceneObject.h"

namespace Engine {
namespace {
std::vector<Camera*>& EnabledCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

Camera* Camera::Main() {
    for (Camera* c : EnabledCameras())
        if (c->main) return c;
    return nullptr;
}

void Camera::AllCameras(std::vector<Camera*>& out) {
    out.assign(EnabledCameras().begin(), EnabledCameras().end());
    // Insertion by depth keeps the enable order among equal depths without a temporary buffer.
    for (std::size_t i = 1; i < out.size(); ++i)
        for (std::size_t j = i; j > 0 && out[j]->depth < out[j - 1]->depth; --j) std::swap(out[j], out[j - 1]);
}

CameraView Camera::View() const {
    CameraView view;
    const Vector3 p = GetTransform().Position();
    view.center = {p.x, p.y};
    view.orthographicSize = orthographicSize;
    view.screenWidth = Screen::Width();
    view.screenHeight = Screen::Height();
    view.viewport = rect;
    return view;
}

// A world torn down as a whole deletes its components without disabling them first.
Camera::~Camera() { OnDisable(); }

void Camera::OnEnable() { EnabledCameras().push_back(this); }

void Camera::OnDisable() {
    auto& list = EnabledCameras();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

}  // namespace Engine
