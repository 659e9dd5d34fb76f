// The reference assembly of an animated object.

#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"
#include "game/animation/objects/V_Object.h"
#include "game/animation/objects/V_ObjectLogic_SkeletonUpdater.h"
#include "game/animation/objects/V_ObjectTransform.h"

namespace V_ObjectSystem {

// Wires the parts so that destroying the object first destroys the mesh through the skeleton
// updater, then the scene object through the transform adapter. A null material leaves the
// renderer's own in place.
std::shared_ptr<V_Object> V_Object::CreateSkeleton(Engine::Vector3 position, const std::shared_ptr<Engine::Material>& material) {
    auto object = CreateObject(V_Main::UpdateType::Main);
    Engine::SceneObject* skeletonObject = Engine::SceneObject::Create("Skeleton");
    skeletonObject->AddComponent<Engine::MeshFilter>();
    skeletonObject->AddComponent<Engine::MeshRenderer>();
    skeletonObject->GetTransform().SetPosition(position);
    auto transform = std::make_shared<V_ObjectTransform>(skeletonObject->GetTransform());
    object->AddRelatedObject(transform);
    auto body = std::make_shared<V_ObjectTransformBody>(skeletonObject->GetTransform(), material);
    object->AddRelatedObject(body);
    // The transform adapter does not implement V_IHasWorldPosition, so without this part the
    // object's GetPosition would keep returning the zero vector.
    object->AddRelatedObject(std::make_shared<V_IHasWorldPosition_Class>([transform] { return transform->GetPosition(); }));
    // Both callbacks hold the body by shared pointer, so it lives as long as the skeleton keeps
    // them.
    auto skeleton = std::make_shared<V_AnimationSystem::V_UnitSkeleton>(
        1.0f, [body](Engine::Vector3 p) { return body->ConvertBodyLocalPositionToWorldPosition(p); },
        [body](const Engine::MeshRef& mesh) { body->SetBodyMesh(mesh); });
    object->AddRelatedObject(skeleton);
    object->AddActiveLogic(std::make_shared<V_ObjectLogic_SkeletonUpdater>(skeleton));
    return object;
}

}  // namespace V_ObjectSystem
