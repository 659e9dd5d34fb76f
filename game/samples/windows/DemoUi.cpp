/*
 * Builds canvases, images and texts from code, so a screen can be put together without scene data.
 * Boxes and texts share Place, which gives both the same meaning of position, size and anchor. The
 * returned references point at components owned by the new scene objects, and callers go on to
 * adjust them or hang children below them.
 */
#include "game/samples/windows/DemoUi.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace KitDemos {

namespace {
// Adds the rectangle and fixes how it is measured. With both anchors on one point, the size is the
// element's own and does not stretch with the parent. With the pivot in the middle, the position
// is the centre: size 200 x 60 at {0, 0} and anchor {0, 0} reaches from -100 to 100 across the
// parent's left edge.
Engine::RectTransform& Place(Engine::SceneObject& object, Engine::Vector2 position, Engine::Vector2 size, Engine::Vector2 anchor) {
    auto* rect = object.AddComponent<Engine::RectTransform>();
    rect->SetAnchorMin(anchor);
    rect->SetAnchorMax(anchor);
    rect->SetPivot({0.5f, 0.5f});
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return *rect;
}
}  // namespace

Engine::Canvas& CreateCanvas(Engine::Transform* parent, const std::string& name, int sortingOrder) {
    Engine::SceneObject* object = Engine::SceneObject::Create(name, parent);
    object->AddComponent<Engine::RectTransform>();
    auto* canvas = object->AddComponent<Engine::Canvas>();
    canvas->renderMode = Engine::CanvasRenderMode::ScreenSpaceOverlay;
    canvas->uiScaleMode = Engine::CanvasScaleMode::ScaleWithScreenSize;
    canvas->referenceResolution = {1920, 1080};
    canvas->matchWidthOrHeight = 0.5f;
    // Decides which overlay canvas lies in front; DraggableWindow changes it later to raise a
    // window.
    canvas->sortingOrder = sortingOrder;
    return *canvas;
}

Engine::Image& CreateBox(Engine::Transform& parent, const std::string& name, Engine::Vector2 position, Engine::Vector2 size,
                         Engine::Color color, const std::string& sprite, Engine::Vector2 anchor) {
    Engine::SceneObject* object = Engine::SceneObject::Create(name, &parent);
    Place(*object, position, size, anchor);
    auto* image = object->AddComponent<Engine::Image>();
    image->color = color;
    // Without a name the sprite lookup is skipped and the image keeps its default.
    if (!sprite.empty()) image->sprite = DemoSprite(sprite);
    return *image;
}

Engine::Text& CreateText(Engine::Transform& parent, const std::string& name, Engine::Vector2 position, Engine::Vector2 size,
                         const std::string& text, float fontSize, Engine::Color color, Engine::TextAnchor alignment,
                         Engine::Vector2 anchor) {
    Engine::SceneObject* object = Engine::SceneObject::Create(name, &parent);
    Place(*object, position, size, anchor);
    auto* t = object->AddComponent<Engine::Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->bold = true;
    t->alignment = alignment;
    t->color = color;
    // Lets a press on the text reach the box behind it, such as a window's panel under its title.
    t->raycastTarget = false;
    return *t;
}

// CreateBox goes through here, so its sprite argument is the bare name: "Window" becomes
// "Demos1#Window".
Engine::SpriteRef DemoSprite(const std::string& name) { return Engine::SpriteAtlas::FindSprite("Demos1#" + name); }

}  // namespace KitDemos
