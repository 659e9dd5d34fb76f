#include "game/samples/animation/AnimationShowcase.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"

namespace {
constexpr Engine::Vector3 DIRECTIONS[8] = {{0, -1, 0}, {1, -1, 0}, {1, 0, 0}, {1, 1, 0},
                                           {0, 1, 0},  {-1, 1, 0}, {-1, 0, 0}, {-1, -1, 0}};

// The sprite material over a character sheet; the animations carry the sheet's texture coordinates.
Engine::MaterialRef SheetMaterial(const std::string& sheet) {
    Engine::TextureRef texture = Engine::Texture::LoadPng("Textures/Characters/" + sheet + ".png");
    if (!texture) {
        Engine::Log::Error("AnimationShowcase: no character sheet " + sheet);
        return nullptr;
    }
    auto material = std::make_shared<Engine::Material>();
    material->SetMainTexture(texture);
    return material;
}

// A character object with its "Body" child (mesh filter, renderer with the sheet's material).
Engine::SceneObject* Character(Engine::Transform& parent, const char* name, Engine::Vector3 position, const std::string& sheet) {
    Engine::SceneObject* rig = Engine::SceneObject::Create(name, &parent);
    rig->GetTransform().SetPosition(position);
    Engine::SceneObject* body = Engine::SceneObject::Create("Body", &rig->GetTransform());
    body->AddComponent<Engine::MeshFilter>();
    auto* renderer = body->AddComponent<Engine::MeshRenderer>();
    if (Engine::MaterialRef material = SheetMaterial(sheet)) renderer->SetMaterial(material);
    return rig;
}
}  // namespace

void AnimationShowcase::Register() { Engine::ComponentRegistry::Register<AnimationShowcase>(); }

void AnimationShowcase::OnCreate() {
    Engine::Transform& root = GetTransform();
    walker = Character(root, "Walker", {-45, 20, 0}, "Charger")->AddComponent<Character_Base>();
    gunman = Character(root, "Gunman", {15, 15, 0}, "Player")->AddComponent<CharacterAim_Base>();
    gunman->SetWeaponType(CharacterAim_Base::WeaponType::Pistol);
    static const char* SHEETS[] = {"Minion", "Archer", "Charger", "Player"};
    for (int i = 0; i < 8; ++i) {
        Engine::Vector3 position{-70.0f + 20.0f * static_cast<float>(i), -35, 0};
        row.push_back(Character(root, "Direction", position, SHEETS[i % 4])->AddComponent<Character_Base>());
    }
}

void AnimationShowcase::OnUpdate() {
    float dt = Engine::Time::DeltaTime();
    showTime += dt;
    actTimer -= dt;
    if (actTimer <= 0.0f) {
        actTimer = ACT_SECONDS;
        act = (act + 1) % 10;
        StepWalkerShow();
    }
    // Walking in a slow circle during the walking act.
    if (act == 1) walker->PlayMoveAnim({std::cos(showTime), std::sin(showTime), 0});
    for (int i = 0; i < 8; ++i) row[i]->PlayMoveAnim(DIRECTIONS[i]);
    StepGunman();
}

void AnimationShowcase::StepWalkerShow() {
    Engine::Vector3 right{1, 0, 0};
    switch (act) {
        case 0: walker->PlayIdleAnim(); break;
        case 1: break;  // walking, steered every frame
        case 2: walker->PlayPunchAnimation(right, nullptr, [this] { walker->PlayIdleAnim(); }, 1.0f); break;
        case 3: walker->PlayKickAnimation(right, nullptr, [this] { walker->PlayIdleAnim(); }); break;
        case 4: walker->PlayDodgeAnimation(right); break;
        case 5: walker->PlayJumpAnim(right); break;
        case 6: walker->PlayJumpAnim({-1, 0, 0}); break;
        case 7: walker->PlayWebZipShootAnimation(right); break;
        case 8: walker->PlaySlidingAnimation(right); break;
        default: walker->PlayWinAnimation(); break;
    }
}

void AnimationShowcase::StepGunman() {
    using Engine::Input;
    using Engine::KeyCode;
    Engine::Vector3 move{(Input::GetKey(KeyCode::D) ? 1.0f : 0.0f) - (Input::GetKey(KeyCode::A) ? 1.0f : 0.0f),
                         (Input::GetKey(KeyCode::W) ? 1.0f : 0.0f) - (Input::GetKey(KeyCode::S) ? 1.0f : 0.0f), 0};
    move = move.Normalized();
    Engine::Transform& t = gunman->GetTransform();
    t.SetPosition(t.Position() + move * (MOVE_SPEED * Engine::Time::DeltaTime()));
    if (move == Engine::Vector3{}) gunman->PlayIdleAnim();
    else gunman->PlayMoveAnim(move);

    Engine::Vector3 target = t.Position() + Engine::Vector3{10, 0, 0};
    if (Engine::Camera* camera = Engine::Camera::Main()) {
        Engine::Vector2 pointer = Input::PointerPosition();
        Engine::Vector3 world = camera->ScreenToWorldPoint({pointer.x, pointer.y, 0});
        target = {world.x, world.y, 0};
    }
    gunman->SetAimTarget(target);
    if (Input::GetKeyDown(KeyCode::Alpha1)) gunman->SetWeaponType(CharacterAim_Base::WeaponType::Pistol);
    if (Input::GetKeyDown(KeyCode::Alpha2)) gunman->SetWeaponType(CharacterAim_Base::WeaponType::Shotgun);
    if (Input::GetKeyDown(KeyCode::Alpha3)) gunman->SetWeaponType(CharacterAim_Base::WeaponType::Rifle);
    if (Input::GetKeyDown(KeyCode::R) && !gunman->IsReloading()) gunman->PlayReloadAnim(nullptr);
    if (Input::GetPointerButton(0) && gunman->CanShoot() && !gunman->IsReloading()) gunman->ShootTarget(target);
}
