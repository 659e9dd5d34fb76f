/*
 * Connects a skeleton and its animation to the mesh of a child object. OnStart finds the child,
 * builds the skeleton with two callbacks, one for positions and one for the finished mesh, and
 * starts the idle animation; OnUpdate then advances the skeleton by the frame time.
 */
#include "game/samples/guest/GuestHandler.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"

using V_AnimationSystem::UnitAnimType;
using V_AnimationSystem::V_UnitAnimation;
using V_AnimationSystem::V_UnitSkeleton;

void GuestHandler::Register() {
    Engine::ComponentRegistry::Register<GuestHandler>().Field("idleAnimName", &GuestHandler::idleAnimName);
}

void GuestHandler::OnStart() {
    Engine::Transform* body = GetTransform().Find("Body");
    if (body == nullptr || body->Owner().GetComponent<Engine::MeshFilter>() == nullptr) {
        Engine::Log::Error("GuestHandler on " + Owner().Path() + ": no child \"Body\" with a MeshFilter");
        return;
    }
    // The callbacks hold Refs because the body may go before the skeleton does: positions then
    // come back untransformed and meshes are dropped.
    Engine::Ref<Engine::MeshFilter> filter(body->Owner().GetComponent<Engine::MeshFilter>());
    Engine::Ref<Engine::SceneObject> bodyObject(&body->Owner());
    unitSkeleton = std::make_shared<V_UnitSkeleton>(
        1.0f,
        [bodyObject](Engine::Vector3 p) { return bodyObject ? bodyObject->GetTransform().TransformPoint(p) : p; },
        [filter](const Engine::MeshRef& mesh) {
            if (filter) filter->mesh = mesh;
        });
    unitAnimation = std::make_unique<V_UnitAnimation>(*unitSkeleton);
    idleUnitAnimType = UnitAnimType::GetUnitAnimType(idleAnimName);
    if (!idleUnitAnimType) {
        Engine::Log::Error("GuestHandler on " + Owner().Path() + ": no animation type \"" + idleAnimName + "\"");
        // The skeleton already exists here, so OnUpdate goes on updating it without an idle
        // animation.
        return;
    }
    unitAnimation->PlayAnim(idleUnitAnimType, Engine::Vector3{0, -1, 0}, 1.0f, nullptr, nullptr, nullptr);
}

void GuestHandler::OnUpdate() {
    // Null when OnStart found no usable body.
    if (unitSkeleton) unitSkeleton->Update(Engine::Time::DeltaTime());
}
