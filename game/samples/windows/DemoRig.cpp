#include "game/samples/windows/DemoRig.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "game/animation/rigs/Character_Base.h"

namespace KitDemos {

Character_Base& CreateRig(Engine::Transform* parent, const std::string& name, Engine::Vector3 position, const std::string& material) {
    Engine::SceneObject* rig = Engine::SceneObject::Create(name, parent);
    rig->GetTransform().SetPosition(position);
    Engine::SceneObject* body = Engine::SceneObject::Create("Body", &rig->GetTransform());
    body->AddComponent<Engine::MeshFilter>();
    auto* renderer = body->AddComponent<Engine::MeshRenderer>();
    renderer->sortingOrder = 5000;
    if (Engine::MaterialRef m = Engine::Material::Load(material)) renderer->SetMaterial(m);
    // Added after "Body" exists: the rig finds it when created.
    return *rig->AddComponent<Character_Base>();
}

}  // namespace KitDemos
