/*
 * Decides whether a component may react by climbing from its own object to the root; an
 * interactable group further down cannot override a non-interactable one above.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/scene/SceneObject.h"

namespace Engine {

bool CanvasGroup::Reacts(const Component& component) {
    if (!component.IsActiveAndEnabled()) return false;
    for (const Transform* t = &component.GetTransform(); t != nullptr; t = t->Parent()) {
        const CanvasGroup* g = t->Owner().GetComponent<CanvasGroup>();
        if (g != nullptr && g->Enabled() && !g->interactable) return false;
    }
    return true;
}

}  // namespace Engine
