#pragma once
// Screen-space pointers at world positions: while a target is off screen an arrow at the screen's
// border (100 pixels in) turns towards it; while it is on screen a marker sits over it. The window
// (a canvas object with a hidden child "pointerTemplate") creates, steps and destroys the pointers.

#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

class Window_QuestPointer : public Engine::Component {
    ROLLFIRE_COMPONENT(Window_QuestPointer)
public:
    static constexpr float BORDER_SIZE = 100.0f;  // screen pixels

    class QuestPointer {
    public:
        QuestPointer(Engine::Vector3 targetPosition, Engine::SceneObject& pointerGameObject, Engine::Canvas* canvas,
                     Engine::SpriteRef arrowSprite, Engine::SpriteRef crossSprite, Engine::Color arrowColor, Engine::Color crossColor);

        void Update();
        void RotatePointerTowardsTargetPosition();
        void DestroySelf();

        Engine::Vector3 targetPosition;
        Engine::Ref<Engine::SceneObject> pointerGameObject;
        Engine::SpriteRef arrowSprite;
        Engine::SpriteRef crossSprite;
        // The canvas the pointer is drawn on: screen points become its positions.
        Engine::Ref<Engine::Canvas> uiCanvas;
        Engine::Ref<Engine::RectTransform> pointerRectTransform;
        Engine::Ref<Engine::Image> pointerImage;
        Engine::Color arrowColor;
        Engine::Color crossColor;

        // Whether the last step found the target on screen.
        bool OnScreen() const { return onScreen; }

    private:
        void PlaceAtScreenPoint(Engine::Vector3 screen);
        bool onScreen = false;
    };
    using QuestPointerRef = std::shared_ptr<QuestPointer>;

    Engine::SpriteRef arrowSprite;
    Engine::SpriteRef crossSprite;
    std::vector<QuestPointerRef> questPointerList;

    void OnCreate() override;
    void OnLateUpdate() override;

    // A missing sprite is the window's own.
    QuestPointerRef CreatePointer(Engine::Vector3 targetPosition, Engine::Color arrowColor, Engine::Color crossColor,
                                  Engine::SpriteRef arrowSprite = nullptr, Engine::SpriteRef crossSprite = nullptr);
    void DestroyPointer(const QuestPointerRef& questPointer);

    static void Register();

private:
    Engine::Ref<Engine::SceneObject> pointerTemplate;
};
