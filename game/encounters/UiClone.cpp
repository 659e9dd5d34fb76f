/*
 * Rebuilds a UI object by creating an empty one and copying its properties one by one, then does
 * the same for each child with the new object as parent. The caller gets a pointer to the root of
 * the copied tree.
 */
#include "game/encounters/UiClone.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace UiClone {

Engine::SceneObject* Clone(const Engine::SceneObject& source, Engine::Transform* parent) {
    Engine::SceneObject* copy = Engine::SceneObject::Create(source.Name(), parent);
    // Kept inactive until the whole subtree is filled in; the source's own flag is applied last.
    copy->SetActive(false);
    copy->SetLayer(source.Layer());
    const Engine::Transform& from = source.GetTransform();
    // Local values are copied, so the copy sits relative to its new parent as the source does to
    // its old one.
    copy->GetTransform().SetLocalPosition(from.LocalPosition());
    copy->GetTransform().SetLocalAngle(from.LocalAngle());
    copy->GetTransform().SetLocalScale(from.LocalScale());
    if (auto* rect = source.GetComponent<Engine::RectTransform>()) {
        auto* r = copy->AddComponent<Engine::RectTransform>();
        r->SetAnchorMin(rect->AnchorMin());
        r->SetAnchorMax(rect->AnchorMax());
        r->SetPivot(rect->Pivot());
        r->SetSizeDelta(rect->SizeDelta());
        r->SetAnchoredPosition(rect->AnchoredPosition());
    }
    if (auto* image = source.GetComponent<Engine::Image>()) {
        // Fields are listed by hand: one added to Image keeps its default in copies until it is
        // copied here too.
        auto* i = copy->AddComponent<Engine::Image>();
        i->sprite = image->sprite;
        i->material = image->material;
        i->imageType = image->imageType;
        i->fillMethod = image->fillMethod;
        i->fillOrigin = image->fillOrigin;
        i->fillAmount = image->fillAmount;
        i->color = image->color;
        i->raycastTarget = image->raycastTarget;
    }
    for (Engine::Transform* child : from.Children()) Clone(child->Owner(), &copy->GetTransform());
    copy->SetActive(source.ActiveSelf());
    return copy;
}

}  // namespace UiClone
