/*
 * Supplies two helpers for the demos: one reads a walking direction from keys or joystick, the
 * other assembles a character object with a drawable body.
 */
#include "game/samples/windows/DemoRig.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "game/animation/rigs/Character_Base.h"

namespace KitDemos {

Engine::Vector3 WalkInput() {
    using Engine::Input;
    using Engine::KeyCode;
    // Opposite keys cancel out: A and D together give x = 0.
    Engine::Vector3 dir{(Input::GetKey(KeyCode::D) ? 1.0f : 0.0f) - (Input::GetKey(KeyCode::A) ? 1.0f : 0.0f),
                        (Input::GetKey(KeyCode::W) ? 1.0f : 0.0f) - (Input::GetKey(KeyCode::S) ? 1.0f : 0.0f), 0};
    // A joystick value replaces the keys; the two are not added.
    if (auto stick = Input::ScriptedJoystick()) dir = {stick->x, stick->y, 0};
    float length = std::sqrt(dir.x * dir.x + dir.y * dir.y);
    // W and D together give (1, 1) with length 1.41, scaled to about (0.71, 0.71), so diagonals
    // are no faster. Shorter vectors pass unchanged, which keeps a slight stick tilt slow and
    // avoids dividing by zero.
    return length > 1.0f ? dir * (1.0f / length) : dir;
}

Character_Base& CreateRig(Engine::Transform* parent, const std::string& name, Engine::Vector3 position, const std::string& material) {
    Engine::SceneObject* rig = Engine::SceneObject::Create(name, parent);
    rig->GetTransform().SetPosition(position);
    Engine::SceneObject* body = Engine::SceneObject::Create("Body", &rig->GetTransform());
    body->AddComponent<Engine::MeshFilter>();
    auto* renderer = body->AddComponent<Engine::MeshRenderer>();
    renderer->sortingOrder = 5000;
    // A material that does not load leaves the renderer without this assignment; the rig is still
    // returned.
    if (Engine::MaterialRef m = Engine::Material::Load(material)) renderer->SetMaterial(m);
    // Added after "Body" exists: the rig finds it when created.
    return *rig->AddComponent<Character_Base>();
}

}  // namespace KitDemos
