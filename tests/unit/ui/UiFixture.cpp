/*
 * Sets up a fresh runtime with a UI system for each test and builds scene objects in it through
 * the static SceneObject::Create. The pointer helpers each run one whole frame through Frame, so a
 * click takes PressAt and then Release, and the UI has reacted by the time either returns.
 */
#include "tests/unit/ui/UiFixture.h"

#include <algorithm>

namespace UiTest {

using namespace Engine;

void UiFixture::SetUp() {
    Screen::SetSize(1920, 1080);
    runtime = std::make_unique<Runtime>();
    ui = &runtime->AddSystem<UiSystem>();
}

void UiFixture::TearDown() {
    // Destroys the UI system too, so the ui pointer is valid only until here; SetUp sets it anew.
    runtime.reset();
    Screen::SetSize(1920, 1080);
}

Canvas& UiFixture::MakeCanvas(const std::string& name) {
    SceneObject* object = SceneObject::Create(name);
    object->AddComponent<RectTransform>();
    return *object->AddComponent<Canvas>();
}

RectTransform& UiFixture::MakeRect(Transform& parent, const std::string& name, Vector2 anchorMin, Vector2 anchorMax,
                                   Vector2 pivot, Vector2 anchoredPosition, Vector2 sizeDelta) {
    SceneObject* object = SceneObject::Create(name, &parent);
    RectTransform& rect = *object->AddComponent<RectTransform>();
    rect.SetAnchorMin(anchorMin);
    rect.SetAnchorMax(anchorMax);
    rect.SetPivot(pivot);
    rect.SetSizeDelta(sizeDelta);
    rect.SetAnchoredPosition(anchoredPosition);
    return rect;
}

// Anchors and pivot all sit at the middle, so position is the offset between the two centres.
RectTransform& UiFixture::MakeBox(Transform& parent, const std::string& name, Vector2 position, Vector2 size) {
    return MakeRect(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
}

ScreenBox UiFixture::ScreenBoxOf(const RectTransform& rect, const Canvas& canvas) const {
    Vector2 corners[4];
    rect.WorldCorners(corners);
    // Starts from a real corner: an empty box at zero would stretch the result to the origin.
    ScreenBox box{canvas.WorldToScreen(corners[0]), canvas.WorldToScreen(corners[0])};
    for (Vector2 c : corners) {
        Vector2 s = canvas.WorldToScreen(c);
        box.min = {std::min(box.min.x, s.x), std::min(box.min.y, s.y)};
        box.max = {std::max(box.max.x, s.x), std::max(box.max.y, s.y)};
    }
    return box;
}

void UiFixture::PressAt(Vector2 screen) {
    Frame([&] {
        Input::SetPointerPosition(screen);
        Input::SetPointerButton(0, true);
    });
}

void UiFixture::MoveTo(Vector2 screen) {
    Frame([&] { Input::SetPointerPosition(screen); });
}

void UiFixture::Release() {
    Frame([] { Input::SetPointerButton(0, false); });
}

}  // namespace UiTest
