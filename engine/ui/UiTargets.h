#pragma once
// What the pointer routing and the focus navigation share: which objects take presses and clicks,
// and how to reach the components of an object that handle them.

#include "engine/input/ClickTarget.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerHandler.h"

namespace Engine::UiTargets {

// True when a component of this object follows presses or takes clicks.
bool IsTarget(const SceneObject& object);

// A button that does not react keeps every click target of its object from being clicked.
inline bool Clickable(const SceneObject& object) {
    const Button* button = object.GetComponent<Button>();
    return button == nullptr || button->IsInteractable();
}

// Calls `fn` on every enabled component of the object that is a T. By index: a handler may add
// components to the object meanwhile.
template <typename T, typename F>
void ForEach(SceneObject* object, F&& fn) {
    if (object == nullptr) return;
    for (std::size_t i = 0; i < object->Components().size(); ++i) {
        Component* c = object->Components()[i].get();
        if (c->IsDestroyRequested() || !c->Enabled()) continue;
        if (T* typed = dynamic_cast<T*>(c)) fn(*typed);
    }
}

// Clicks every click target of the object, unless its button does not react.
inline void Click(SceneObject& object) {
    if (Clickable(object)) ForEach<ClickTarget>(&object, [](ClickTarget& c) { c.OnClick(); });
}

}  // namespace Engine::UiTargets
