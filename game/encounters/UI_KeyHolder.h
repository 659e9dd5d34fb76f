#pragma once
// The on-screen key displays: a centred row of every held key (UI_KeyHolder) and a single image in
// the colour of the first held key (UI_Keys). Neither is drawn before the first change of keys.

#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/encounters/KeyHolder.h"

class UI_KeyHolder : public Engine::Component {
    ROLLFIRE_COMPONENT(UI_KeyHolder)
public:
    static constexpr float KEY_SPACING = 80.0f;
    static constexpr float ROW_Y = -234.0f;

    Engine::Ref<KeyHolder> keyHolder;
    // Optional sprites by key type (red, green, blue): each key then shows its colour's shape too.
    std::vector<Engine::SpriteRef> keySprites;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    Engine::RectTransform* Container() const { return container.Get(); }

private:
    void UpdateVisual();

    Engine::Ref<Engine::RectTransform> container;
    Engine::Ref<Engine::RectTransform> keyTemplate;
    Engine::SubscriptionId subscription = 0;
};

class UI_Keys : public Engine::Component {
    ROLLFIRE_COMPONENT(UI_Keys)
public:
    Engine::Ref<KeyHolder> keyHolder;
    // As UI_KeyHolder::keySprites.
    std::vector<Engine::SpriteRef> keySprites;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    Engine::Image* KeyImage() const { return keyImage.Get(); }

private:
    void UpdateVisual();

    Engine::Ref<Engine::Image> keyImage;
    Engine::SubscriptionId subscription = 0;
};
