#pragma once
// The quest pointer sample's set-up: three pointers at fixed world positions, each removed when the
// main camera comes within 40 units of its target.

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/samples/questpointer/Window_QuestPointer.h"

class QuestPointer_GameHandler : public Engine::Component {
    ROLLFIRE_COMPONENT(QuestPointer_GameHandler)
public:
    static constexpr float REACH_DISTANCE = 40.0f;

    Engine::Ref<Window_QuestPointer> windowQuestPointer;
    Engine::SpriteRef customArrowSprite;
    Engine::SpriteRef customCrossSprite;
    Engine::SpriteRef exclamationPointSprite;

    void OnStart() override;

    static void Register();
};

// Moves the main camera with WASD or the arrow keys, or towards the pointer while it is held down,
// so the sample can be walked through on a desktop and on a touch screen.
class QuestCameraPan : public Engine::Component {
    ROLLFIRE_COMPONENT(QuestCameraPan)
public:
    float speed = 60.0f;  // units per second

    void OnUpdate() override;

    static void Register();
};
