/*
 * Keeps a list of the enabled canvases and fits each root canvas to the screen or to its camera's
 * view. Enabling adds a canvas to the shared list with a fresh sequence number, and RootCanvases
 * filters and sorts that list for drawing. UpdatePlacement writes the canvas's transform,
 * rectangle and scale factor, while the conversion methods go through the same camera choice,
 * ViewCamera, so both agree on where the canvas plane lies.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
namespace {

std::vector<Canvas*>& EnabledCanvases() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

long& EnableCounter() {
    static long counter = 0;
    return counter;
}

}  // namespace

void Canvas::OnCreate() {
    rect = Owner().GetComponent<RectTransform>();
    if (rect == nullptr) rect = Owner().AddComponent<RectTransform>();
    // Only a root fits itself to the screen; a nested canvas keeps the rectangle it was given.
    rect->drivenByCanvas = IsRoot();
    if (rect->drivenByCanvas) UpdatePlacement();
}

// A world torn down without disable hooks must not leave the canvas listed.
Canvas::~Canvas() { std::erase(EnabledCanvases(), this); }

void Canvas::OnEnable() {
    // A canvas that is enabled again gets a higher number, so it moves behind its equals in the
    // order and draws on top of them.
    enableSequence = ++EnableCounter();
    EnabledCanvases().push_back(this);
}

void Canvas::OnDisable() { std::erase(EnabledCanvases(), this); }

void Canvas::RootCanvases(std::vector<Canvas*>& out) {
    out.clear();
    for (Canvas* c : EnabledCanvases())
        if (c->IsRoot()) out.push_back(c);
    // Enable sequences are unique: the order is total, and std::sort (unlike stable_sort) never allocates.
    std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder : a->enableSequence < b->enableSequence;
    });
}

// The climb starts at the parent, so the canvas does not find itself. An ancestor canvas counts
// even when it is disabled.
bool Canvas::IsRoot() const {
    for (Transform* t = GetTransform().Parent(); t != nullptr; t = t->Parent())
        if (t->Owner().GetComponent<Canvas>() != nullptr) return false;
    return true;
}

CanvasScaler Canvas::Scaler() const {
    CanvasScaler s;
    s.mode = uiScaleMode;
    s.referenceResolution = referenceResolution;
    s.matchWidthOrHeight = matchWidthOrHeight;
    s.scaleFactor = scaleFactor;
    return s;
}

Camera* Canvas::ViewCamera() const {
    if (renderMode != CanvasRenderMode::ScreenSpaceCamera) return nullptr;
    return worldCamera ? worldCamera.Get() : Camera::Main();
}

// Overlay example: a 3840×2160 screen with the default reference gives factor 2, so the transform
// sits at (1920, 1080) with scale 2 and the rectangle measures 1920×1080 units. With a camera of
// orthographic size 5 and a 1080-pixel-high view, one pixel is 10 / 1080 world units, and the
// scale is multiplied by that.
void Canvas::UpdatePlacement() {
    if (rect == nullptr) return;
    Vector2 pixels{static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    Vector2 center = pixels * 0.5f;
    float worldPerPixel = 1.0f;
    float z = 0.0f;
    if (Camera* camera = ViewCamera()) {
        CameraView view = camera->View();
        // At least one pixel each way, because the height is a divisor below.
        pixels = {std::max(view.PixelWidth(), 1.0f), std::max(view.PixelHeight(), 1.0f)};
        center = view.center;
        worldPerPixel = 2.0f * view.orthographicSize / pixels.y;
        z = camera->GetTransform().Position().z + planeDistance;
    }
    placedScaleFactor = Scaler().ScaleFactor(pixels);
    Transform& t = GetTransform();
    float scale = worldPerPixel * placedScaleFactor;
    t.SetLocalPosition({center.x, center.y, z});
    t.SetLocalAngle(0.0f);
    t.SetLocalScale({scale, scale, 1.0f});
    // Both anchors coincide, so sizeDelta alone gives the size and the centred pivot lies on the
    // transform's position.
    rect->anchorMin = rect->anchorMax = Vector2::Zero();
    rect->pivot = {0.5f, 0.5f};
    rect->anchoredPosition = Vector2::Zero();
    rect->sizeDelta = pixels / placedScaleFactor;
}

Vector2 Canvas::ScreenToWorld(Vector2 screen) const {
    Camera* camera = ViewCamera();
    if (camera == nullptr) return screen;
    Vector3 w = camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
    return {w.x, w.y};
}

Vector2 Canvas::WorldToScreen(Vector2 world) const {
    Camera* camera = ViewCamera();
    if (camera == nullptr) return world;
    Vector3 s = camera->WorldToScreenPoint({world.x, world.y, 0.0f});
    return {s.x, s.y};
}

// Samples the origin and the two unit points; their differences are the matrix columns and the
// origin's image is the translation.
Affine2D Canvas::WorldToScreenAffine() const {
    Vector2 origin = WorldToScreen({0.0f, 0.0f});
    Vector2 ex = WorldToScreen({1.0f, 0.0f}) - origin;
    Vector2 ey = WorldToScreen({0.0f, 1.0f}) - origin;
    return {ex.x, ex.y, ey.x, ey.y, origin.x, origin.y};
}

}  // namespace Engine
