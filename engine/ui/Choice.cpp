/*
 * Steps an index through a list of option names and writes the current one into the label. Clicks,
 * focus adjustment and submit all go through Step, which wraps the index and hands it to SetIndex;
 * that stores it, refreshes the label and raises the event only on a real change.
 */
#include "engine/ui/Choice.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Engine {

// Passes the options through SetOptions again so that an index set before creation is checked and
// the label is filled.
void Choice::OnCreate() { SetOptions(std::move(options)); }

void Choice::SetOptions(std::vector<std::string> names) {
    options = std::move(names);
    if (index < 0 || index >= static_cast<int>(options.size())) index = 0;
    Show();
}

void Choice::SetIndex(int newIndex, bool notify) {
    if (newIndex < 0 || newIndex >= static_cast<int>(options.size())) return;
    bool changed = newIndex != index;
    index = newIndex;
    Show();
    if (changed && notify) onValueChanged.Raise(this, index);
}

void Choice::Step(int direction) {
    int count = static_cast<int>(options.size());
    if (count == 0 || !CanFocus()) return;
    // The second modulo handles the negative remainder: with 3 options, stepping back from 0 gives
    // -1, then 2.
    SetIndex(((index + (direction > 0 ? 1 : -1)) % count + count) % count);
}

bool Choice::CanFocus() const { return interactable && CanvasGroup::Reacts(*this); }

bool Choice::OnAdjust(int direction) {
    if (!CanFocus()) return false;
    Step(direction);
    return true;
}

void Choice::OnPointerUp(const UiPointer& pointer, bool over) {
    if (!over || pointer.canvas == nullptr) return;
    RectTransform* rect = Owner().GetComponent<RectTransform>();
    if (rect == nullptr) return;
    Vector2 world = pointer.canvas->ScreenToWorld(pointer.screenPosition);
    // Compared in local space, so the halves follow the rectangle when it is moved, scaled or
    // rotated. A click exactly on the centre steps forward.
    Vector3 local = GetTransform().InverseTransformPoint({world.x, world.y, 0.0f});
    Step(local.x < rect->Rect().Center().x ? -1 : 1);
}

void Choice::Show() {
    Text* text = label.Get();
    if (text == nullptr) return;
    text->text = options.empty() ? "" : "\xC2\xAB  " + options[static_cast<std::size_t>(index)] + "  \xC2\xBB";
}

}  // namespace Engine
