/*
 * Shows damage numbers that drift, shrink and fade, using pooled objects. Create takes an object
 * from the pool and Setup gives it its text, colour and starting motion; OnUpdate animates it and
 * finally hands it back. Ready fills the pool ahead of time by taking and returning a batch.
 */
#include "game/effects/DamagePopup.h"

#include <string>

#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "game/assets/GameAssets.h"
#include "game/kit/UtilsClass.h"

using Engine::Vector3;

namespace {
constexpr float DISAPPEAR_TIME = 1.0f;
constexpr float SHRINK_AFTER = 0.5f;
constexpr float DECELERATION = 8.0f;
constexpr float FADE_SPEED = 3.0f;
constexpr Vector3 START_MOVE{42.0f, 60.0f, 0.0f};
}  // namespace

void DamagePopup::Register() { Engine::ComponentRegistry::Register<DamagePopup>(); }

DamagePopup* DamagePopup::Create(Vector3 position, int damageAmount, bool isCriticalHit) {
    GameAssets* assets = GameAssets::i();
    if (assets == nullptr || assets->pfDamagePopup == nullptr) return nullptr;
    Engine::SceneObject* object = pool.Take(assets->pfDamagePopup, position, 0.0f);
    DamagePopup* popup = object != nullptr ? object->GetComponent<DamagePopup>() : nullptr;
    if (popup != nullptr) popup->Setup(damageAmount, isCriticalHit);
    return popup;
}

void DamagePopup::Ready(int count, Vector3 position) {
    GameAssets* assets = GameAssets::i();
    if (assets == nullptr || assets->pfDamagePopup == nullptr) return;
    // Taking reuses the free ones first and makes the rest; all go back at once.
    Engine::SceneObject* taken[FIGHT_POPUPS] = {};
    // Capped to the size of the local array; a count of zero or less takes nothing.
    const int n = count < FIGHT_POPUPS ? count : FIGHT_POPUPS;
    for (int i = 0; i < n; ++i) taken[i] = pool.Take(assets->pfDamagePopup, position, 0.0f);
    for (int i = 0; i < n; ++i)
        if (taken[i] != nullptr) Engine::TemplatePool::Give(taken[i]);
}

void DamagePopup::OnCreate() {
    textMesh = Owner().GetComponent<Engine::WorldText>();
    // Kept apart because Setup overwrites the text's order. Adding to the overwritten value would
    // make the order climb faster with each reuse.
    if (textMesh != nullptr) baseSortingOrder = textMesh->sortingOrder;
}

void DamagePopup::Setup(int damageAmount, bool isCriticalHit) {
    textColor = Quillfen::Utils::UtilsClass::GetColorFromString(isCriticalHit ? CRITICAL_COLOR : NORMAL_COLOR);
    // A reused popup still holds the spent timer, faded colour and slowed motion of its last
    // showing, so Setup restarts all three.
    disappearTimer = DISAPPEAR_TIME;
    moveVector = START_MOVE;
    ++*sortingOrder;
    if (textMesh == nullptr) return;
    textMesh->text = std::to_string(damageAmount);
    textMesh->fontSize = isCriticalHit ? CRITICAL_FONT_SIZE : NORMAL_FONT_SIZE;
    textMesh->color = textColor;
    textMesh->sortingOrder = baseSortingOrder + *sortingOrder;
}

void DamagePopup::OnUpdate() {
    float dt = Engine::Time::DeltaTime();
    Engine::Transform& t = GetTransform();
    t.SetPosition(t.Position() + moveVector * dt);
    // Loses a share of the current motion: at 0.02 s a frame that is 16%, so 42 becomes 35.28
    // after the first step.
    moveVector -= moveVector * DECELERATION * dt;
    Vector3 grow = Vector3::One() * dt;
    // Grows while the timer runs from 1 down to 0.5, then shrinks, also during the fade.
    t.SetLocalScale(disappearTimer > SHRINK_AFTER ? t.LocalScale() + grow : t.LocalScale() - grow);
    disappearTimer -= dt;
    if (disappearTimer >= 0.0f) return;
    // Reached only once the timer is below zero. From full opacity the fade lasts about a third of
    // a second.
    textColor.a -= FADE_SPEED * dt;
    if (textMesh != nullptr) textMesh->color = textColor;
    if (textColor.a < 0.0f) Engine::TemplatePool::Give(&Owner());
}
