/*
 * Keeps a list of pointers, each a clone of a hidden template, and steps them in the late update.
 * A step projects the target to the screen, then either places the cross over it or turns the
 * arrow and holds it at the border. The window shares ownership of the pointers with its callers,
 * while the scene objects are reached through references that are tested before use. OnCreate has
 * to find the template before CreatePointer can make anything.
 */
#include "game/samples/questpointer/Window_QuestPointer.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"
#include "game/encounters/UiClone.h"
#include "game/kit/UtilsClass.h"

void Window_QuestPointer::Register() {
    Engine::ComponentRegistry::Register<Window_QuestPointer>()
        .Field("arrowSprite", &Window_QuestPointer::arrowSprite)
        .Field("crossSprite", &Window_QuestPointer::crossSprite);
}

void Window_QuestPointer::OnCreate() {
    if (Engine::Transform* t = GetTransform().Find("pointerTemplate")) {
        pointerTemplate = &t->Owner();
        // The template serves only as a source for clones and must not show up itself.
        t->Owner().SetActive(false);
    } else {
        Engine::Log::Error("Window_QuestPointer on " + Owner().Path() + ": no child \"pointerTemplate\"");
    }
}

void Window_QuestPointer::OnLateUpdate() {
    // A pointer's step never changes the list, so plain iteration is safe.
    for (const QuestPointerRef& pointer : questPointerList) pointer->Update();
}

Window_QuestPointer::QuestPointerRef Window_QuestPointer::CreatePointer(Engine::Vector3 targetPosition, Engine::Color arrowColor,
                                                                        Engine::Color crossColor, Engine::SpriteRef arrow,
                                                                        Engine::SpriteRef cross) {
    if (!pointerTemplate) return nullptr;
    if (!arrow) arrow = arrowSprite;
    if (!cross) cross = crossSprite;
    Engine::SceneObject* clone = UiClone::Clone(*pointerTemplate, &GetTransform());
    clone->SetName("pointer");
    // The template was switched off in OnCreate, so the clone is switched on explicitly.
    clone->SetActive(true);
    auto pointer = std::make_shared<QuestPointer>(targetPosition, *clone, Owner().GetComponentInParent<Engine::Canvas>(), arrow, cross,
                                                  arrowColor, crossColor);
    questPointerList.push_back(pointer);
    return pointer;
}

// Finds the pointer by identity, so a null, foreign or already removed one changes nothing.
void Window_QuestPointer::DestroyPointer(const QuestPointerRef& questPointer) {
    auto it = std::find(questPointerList.begin(), questPointerList.end(), questPointer);
    if (it == questPointerList.end()) return;
    // The argument may refer to the list's own element, which the erase would invalidate; this
    // copy keeps the pointer alive until DestroySelf has run.
    QuestPointerRef keep = *it;
    questPointerList.erase(it);
    keep->DestroySelf();
}

Window_QuestPointer::QuestPointer::QuestPointer(Engine::Vector3 targetPosition, Engine::SceneObject& object, Engine::Canvas* canvas,
                                                Engine::SpriteRef arrowSprite, Engine::SpriteRef crossSprite, Engine::Color arrowColor,
                                                Engine::Color crossColor)
    : targetPosition(targetPosition),
      pointerGameObject(&object),
      arrowSprite(std::move(arrowSprite)),
      crossSprite(std::move(crossSprite)),
      uiCanvas(canvas),
      pointerRectTransform(object.GetComponent<Engine::RectTransform>()),
      pointerImage(object.GetComponent<Engine::Image>()),
      arrowColor(arrowColor),
      crossColor(crossColor) {}

void Window_QuestPointer::QuestPointer::Update() {
    Engine::Camera* camera = Engine::Camera::Main();
    if (camera == nullptr || !pointerGameObject) return;
    Engine::Vector3 s = camera->WorldToScreenPoint(targetPosition);
    float width = static_cast<float>(Engine::Screen::Width());
    float height = static_cast<float>(Engine::Screen::Height());
    // The border itself counts as off screen. On a 1920 by 1080 screen the target must lie
    // strictly between 100 and 1820 across and between 100 and 980 up.
    onScreen = s.x > BORDER_SIZE && s.y > BORDER_SIZE && s.x < width - BORDER_SIZE && s.y < height - BORDER_SIZE;
    if (onScreen) {
        if (pointerImage) {
            pointerImage->sprite = crossSprite;
            pointerImage->color = crossColor;
        }
        PlaceAtScreenPoint(s);
        return;
    }
    RotatePointerTowardsTargetPosition();
    if (pointerImage) {
        pointerImage->sprite = arrowSprite;
        pointerImage->color = arrowColor;
    }
    // Each axis is clamped on its own: at 1920 by 1080 a target projected to (2500, 50) puts the
    // arrow at (1820, 100).
    Engine::Vector3 clamped{std::clamp(s.x, BORDER_SIZE, width - BORDER_SIZE), std::clamp(s.y, BORDER_SIZE, height - BORDER_SIZE), s.z};
    PlaceAtScreenPoint(clamped);
}

// Converts the screen point through the canvas; without a canvas the pixel values are used as the
// position directly.
void Window_QuestPointer::QuestPointer::PlaceAtScreenPoint(Engine::Vector3 screen) {
    Engine::Transform& t = pointerGameObject->GetTransform();
    Engine::Vector2 world = uiCanvas ? uiCanvas->ScreenToWorld({screen.x, screen.y}) : Engine::Vector2{screen.x, screen.y};
    t.SetPosition({world.x, world.y, 0});
    // Setting the world position can leave a depth offset relative to the parent, so the local z
    // is put back to 0 while x and y stay.
    Engine::Vector3 local = t.LocalPosition();
    t.SetLocalPosition({local.x, local.y, 0});
}

void Window_QuestPointer::QuestPointer::RotatePointerTowardsTargetPosition() {
    Engine::Camera* camera = Engine::Camera::Main();
    if (camera == nullptr || !pointerGameObject) return;
    Engine::Vector3 from = camera->GetTransform().Position();
    // Drops the camera's depth, so for a target at z 0 the direction lies in the plane and its
    // angle depends on x and y alone.
    from.z = 0;
    Engine::Vector3 dir = (targetPosition - from).Normalized();
    pointerGameObject->GetTransform().SetLocalAngle(Quillfen::Utils::UtilsClass::GetAngleFromVectorFloat(dir));
}

// Destroys only the scene object; taking the pointer off the list is DestroyPointer's part.
void Window_QuestPointer::QuestPointer::DestroySelf() {
    if (pointerGameObject) Engine::World::Current()->Destroy(pointerGameObject.Get());
}
