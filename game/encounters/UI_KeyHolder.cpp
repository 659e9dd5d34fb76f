/*
 * Draws the keys of a KeyHolder in two ways, both redrawn from GetKeyList whenever OnKeysChanged
 * is raised. The row display rebuilds itself from copies of a template child, while the single
 * display recolours one image. OnCreate finds the child objects by name, OnStart subscribes and
 * OnDestroy unsubscribes. If a child or the holder is missing, the redraw does nothing.
 */
#include "game/encounters/UI_KeyHolder.h"

#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/encounters/UiClone.h"

namespace {

Engine::Color RowColor(Key::KeyType keyType) {
    switch (keyType) {
        case Key::KeyType::Green: return Engine::Color::Green();
        case Key::KeyType::Blue: return Engine::Color::Blue();
        default: return Engine::Color::Red();
    }
}

// The shape of a key type's sprite, when the display was given one.
void ApplySprite(Engine::Image& image, const std::vector<Engine::SpriteRef>& sprites, Key::KeyType keyType) {
    // The enum value is the index, so the sprite list must follow the enum's order. A list that is
    // too short, or an empty entry, leaves the image's present sprite.
    auto index = static_cast<std::size_t>(keyType);
    if (index < sprites.size() && sprites[index]) image.sprite = sprites[index];
}

}  // namespace

void UI_KeyHolder::OnCreate() {
    Engine::Transform* c = GetTransform().Find("container");
    if (c == nullptr) return;
    container = c->Owner().GetComponent<Engine::RectTransform>();
    Engine::Transform* t = c->Find("keyTemplate");
    if (t == nullptr) return;
    keyTemplate = t->Owner().GetComponent<Engine::RectTransform>();
    // The template stays in the container as a hidden pattern, so the row must skip it when
    // clearing and switch its copies on.
    t->Owner().SetActive(false);
}

void UI_KeyHolder::OnStart() {
    if (keyHolder) subscription = keyHolder->OnKeysChanged.Subscribe([this](const void*, const Engine::EventArgs&) { UpdateVisual(); });
}

void UI_KeyHolder::OnDestroy() {
    if (subscription != 0 && keyHolder) keyHolder->OnKeysChanged.Unsubscribe(subscription);
    subscription = 0;
}

void UI_KeyHolder::UpdateVisual() {
    if (!container || !keyTemplate || !keyHolder) return;
    Engine::World* world = Engine::World::Current();
    Engine::Transform& row = container->GetTransform();
    // Gathered first, so that Children() is not being walked while its objects are switched off
    // and destroyed. Objects whose destruction was already requested can still be listed and are
    // passed over.
    std::vector<Engine::SceneObject*> old;
    for (Engine::Transform* child : row.Children())
        if (child != &keyTemplate->GetTransform() && !child->Owner().IsDestroyRequested()) old.push_back(&child->Owner());
    for (Engine::SceneObject* o : old) {
        // Out of the row at once, so that the row holds only the new keys from now on.
        o->SetActive(false);
        if (world != nullptr) world->Destroy(o);
    }
    const std::vector<Key::KeyType>& keys = keyHolder->GetKeyList();
    float n = static_cast<float>(keys.size());
    // Moves the container left by half the row's extent, since the keys start at 0 and run right.
    // For three keys it sits at (80 - 240) / 2 = -80 and the keys at 0, 80 and 160, which puts
    // them at -80, 0 and 80 about the centre; a single key gives 0.
    container->SetAnchoredPosition({(KEY_SPACING - KEY_SPACING * n) / 2.0f, ROW_Y});
    for (std::size_t i = 0; i < keys.size(); ++i) {
        Engine::SceneObject* key = UiClone::Clone(keyTemplate->Owner(), &row);
        // The copy takes over the template's inactive flag, so it has to be switched on.
        key->SetActive(true);
        key->GetComponent<Engine::RectTransform>()->SetAnchoredPosition({KEY_SPACING * static_cast<float>(i), 0.0f});
        if (Engine::Transform* image = key->GetTransform().Find("image"))
            if (auto* img = image->Owner().GetComponent<Engine::Image>()) {
                img->color = RowColor(keys[i]);
                ApplySprite(*img, keySprites, keys[i]);
            }
    }
}

void UI_Keys::OnCreate() {
    Engine::Transform* image = GetTransform().Find("key/image");
    if (image == nullptr) return;
    keyImage = image->Owner().GetComponent<Engine::Image>();
    if (keyImage) keyImage->Owner().SetActive(false);
}

void UI_Keys::OnStart() {
    if (keyHolder) subscription = keyHolder->OnKeysChanged.Subscribe([this](const void*, const Engine::EventArgs&) { UpdateVisual(); });
}

void UI_Keys::OnDestroy() {
    if (subscription != 0 && keyHolder) keyHolder->OnKeysChanged.Unsubscribe(subscription);
    subscription = 0;
}

void UI_Keys::UpdateVisual() {
    if (!keyImage || !keyHolder) return;
    const std::vector<Key::KeyType>& keys = keyHolder->GetKeyList();
    keyImage->Owner().SetActive(!keys.empty());
    if (keys.empty()) return;
    // The front entry is the key held longest; when it is used up, the next one takes its place.
    // The tint comes from Key::GetColor and not from RowColor, so changing one display's colours
    // leaves the other's alone.
    keyImage->color = Key::GetColor(keys.front());
    ApplySprite(*keyImage, keySprites, keys.front());
}
