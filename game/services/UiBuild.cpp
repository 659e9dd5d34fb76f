/*
 * Makes UI objects from code in layers: Child creates the object and its rectangle, Picture and
 * Label put an image or a text on a Child, and Button adds click handling to a Picture and a
 * stretched Label inside it. A new object is attached to its parent at once, and the returned
 * pointer lets the caller adjust it further.
 */
#include "game/services/UiBuild.h"

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/kit/Button_UI.h"

namespace Ads::UiBuild {

namespace {
const Engine::Color BUTTON_COLOR = Engine::Color::FromBytes(46, 196, 182);
const Engine::Color LABEL_COLOR = Engine::Color::FromBytes(20, 24, 31);
}  // namespace

// Zero size matters here: with the anchors on opposite corners the size is added to the parent's,
// so Place's default of 100 would overhang it.
Place Stretch() { return {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f}}; }

Engine::SceneObject* Child(Engine::Transform& parent, const std::string& name, const Place& place) {
    Engine::SceneObject* object = Engine::SceneObject::Create(name, &parent);
    auto* rect = object->AddComponent<Engine::RectTransform>();
    rect->SetAnchorMin(place.anchorMin);
    rect->SetAnchorMax(place.anchorMax);
    rect->SetPivot(place.pivot);
    rect->SetAnchoredPosition(place.position);
    rect->SetSizeDelta(place.size);
    return object;
}

Engine::Image* Picture(Engine::Transform& parent, const std::string& name, const Place& place, Engine::Color color,
                       const std::string& sprite) {
    auto* image = Child(parent, name, place)->AddComponent<Engine::Image>();
    image->color = color;
    // An empty name means a plain coloured rectangle. Art that is not found is only a warning: the
    // image is still returned, without a sprite.
    if (!sprite.empty()) {
        std::string error;
        image->sprite = Engine::SpriteAtlas::FindSprite(sprite, &error);
        if (!image->sprite) Engine::Log::Warning("[Ads] missing art " + sprite + ": " + error);
    }
    return image;
}

Engine::Text* Label(Engine::Transform& parent, const std::string& name, const Place& place, const std::string& text,
                    float fontSize, Engine::TextAnchor alignment) {
    auto* label = Child(parent, name, place)->AddComponent<Engine::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->alignment = alignment;
    // Lets the pointer pass through the text, so that a click on a button's label reaches the
    // button's image beneath.
    label->raycastTarget = false;
    return label;
}

Engine::SceneObject* Button(Engine::Transform& parent, const std::string& name, const Place& place,
                            const std::string& label, std::function<void()> onClick, float fontSize) {
    Engine::Image* image = Picture(parent, name, place, BUTTON_COLOR);
    Engine::SceneObject& object = image->Owner();
    object.AddComponent<Engine::Button>();
    object.AddComponent<Quillfen::Utils::Button_UI>()->ClickFunc = std::move(onClick);
    Label(object.GetTransform(), "Label", Stretch(), label, fontSize)->color = LABEL_COLOR;
    return &object;
}

}  // namespace Ads::UiBuild
