/*
 * Assembles a clickable button from a rect, an image, an engine Button and a kit Button_UI, with a
 * text child on top. The engine Button tints the image for hover and press, while the kit button
 * carries the click action and is handed back to the caller.
 */
#include "game/samples/common/DebugButton.h"

#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Samples {

void AddLabel(Engine::Transform& parent, const std::string& text, float fontSize, Engine::Color color) {
    Engine::SceneObject* label = Engine::SceneObject::Create("text", &parent);
    auto* rect = label->AddComponent<Engine::RectTransform>();
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    // With the anchors at opposite corners, a zero size delta means exactly the parent's size, and
    // the text follows when the parent is resized.
    rect->SetSizeDelta({0, 0});
    auto* t = label->AddComponent<Engine::Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->bold = true;
    t->alignment = Engine::TextAnchor::MiddleCenter;
    t->color = color;
    // Lets the pointer pass through the text to the button beneath.
    t->raycastTarget = false;
}

Quillfen::Utils::Button_UI* CreateDebugButton(Engine::Transform& parent, Engine::Vector2 anchoredPosition, const std::string& text,
                                              std::function<void()> onClick, const DebugButtonLook& look) {
    Engine::SceneObject* object = Engine::SceneObject::Create(text, &parent);
    auto* rect = object->AddComponent<Engine::RectTransform>();
    rect->SetAnchorMin(look.anchor);
    // Equal anchors make the size delta the real size. With the default look, position (130, -58)
    // puts the button's top left corner 20 units in from both edges.
    rect->SetAnchorMax(look.anchor);
    rect->SetPivot({0.5f, 0.5f});
    rect->SetAnchoredPosition(anchoredPosition);
    rect->SetSizeDelta(look.size);
    auto* image = object->AddComponent<Engine::Image>();
    image->sprite = Engine::SpriteAtlas::FindSprite(look.sprite);
    // The plain tint applies only when the sprite is not found, so the button stays visible as a
    // coloured box.
    if (!image->sprite) image->color = Engine::Color::FromBytes(0xDC, 0xE2, 0xEA);
    auto* button = object->AddComponent<Engine::Button>();
    button->targetGraphic = Engine::Ref<Engine::Image>(image);
    button->highlightedColor = Engine::Color::FromBytes(0xCB, 0xF3, 0xF0);
    button->pressedColor = Engine::Color::FromBytes(0x8A, 0x94, 0xA6);
    auto* kit = object->AddComponent<Quillfen::Utils::Button_UI>();
    kit->ClickFunc = std::move(onClick);
    AddLabel(object->GetTransform(), text, look.fontSize, look.textColor);
    return kit;
}

}  // namespace Samples
