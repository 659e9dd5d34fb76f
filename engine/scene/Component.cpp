/*
 * Tracks whether a component is in effect and forwards routines to the owner's world, which runs
 * them.
 */
#include "engine/scene/Component.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace Engine {

Transform& Component::GetTransform() const { return owner->GetTransform(); }

void Component::SetEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    RefreshEnabledState();
}

bool Component::IsActiveAndEnabled() const {
    return enabled && owner != nullptr && owner->ActiveInHierarchy() && !destroyRequested;
}

void Component::RefreshEnabledState() {
    // Unlike IsActiveAndEnabled, this also needs the component created and its owner live, and the
    // owner must not be null.
    bool want = created && enabled && owner->ActiveInHierarchy() && owner->live && !destroyRequested;
    if (want == enabledState) return;
    // Stored before the callback, so a nested refresh compares against the new state and does not
    // repeat it.
    enabledState = want;
    if (want) OnEnable();
    else OnDisable();
}

RoutineId Component::StartRoutine(RoutineStep step) {
    return owner->world->StartRoutine(*this, std::move(step));
}

void Component::StopRoutine(RoutineId id) { owner->world->StopRoutine(id); }
void Component::StopAllRoutines() { owner->world->StopRoutines(*this); }

}  // namespace Engine
