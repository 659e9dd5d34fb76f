/*
 * Steers a marker child through raw pointers found once in Attach, which must come first; if there
 * is no such child, the other calls do nothing and IsShown is false.
 */
#include "game/enemies/AimIndicator.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/kit/UtilsClass.h"

void AimIndicator::Attach(Engine::Transform& ownerTransform) {
    owner = &ownerTransform;
    aim = ownerTransform.Find("Aim");
    Hide();
}

void AimIndicator::PointAt(Engine::Vector3 targetPosition) {
    if (aim == nullptr) return;
    // Measured from the owner's position, not the marker's.
    aim->SetAngle(Quillfen::Utils::UtilsClass::GetAngleFromVectorFloat(targetPosition - owner->Position()));
}

void AimIndicator::Show() {
    if (aim != nullptr) aim->Owner().SetActive(true);
}

void AimIndicator::Hide() {
    if (aim != nullptr) aim->Owner().SetActive(false);
}

bool AimIndicator::IsShown() const { return aim != nullptr && aim->Owner().ActiveSelf(); }
