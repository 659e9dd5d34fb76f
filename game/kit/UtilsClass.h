#pragma once
// The world-space toolbox of the top-down view: angles in degrees counter-clockwise from +x, the
// pointer's world position, random directions, hexadecimal colours, camera shake, world sprites and
// world texts (with rising popups).

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextLayout.h"
#include "engine/scene/SceneObject.h"

namespace Engine {
class Camera;
class WorldText;
}  // namespace Engine

namespace Quillfen::Utils {

class FunctionUpdater;

class UtilsClass {
public:
    static constexpr int SORTING_ORDER_DEFAULT = 5000;

    // Angles and vectors.
    static float GetAngleFromVectorFloat(Engine::Vector3 dir);  // [0, 360)
    static int GetAngleFromVector(Engine::Vector3 dir);
    static int GetAngleFromVector180(Engine::Vector3 dir);      // (-180, 180]
    static Engine::Vector3 GetVectorFromAngle(float angle);
    static Engine::Vector3 GetVectorFromAngle(int angle);
    static Engine::Vector3 GetVectorFromAngleInt(int angle);
    static Engine::Vector3 ApplyRotationToVector(Engine::Vector3 vec, float angle);
    static Engine::Vector3 ApplyRotationToVector(Engine::Vector3 vec, Engine::Vector3 vecRotation);
    static Engine::Vector3 GetRandomDir();

    // Sorting order of world visuals: objects lower on the screen draw in front.
    static int GetSortingOrder(Engine::Vector3 position, int offset, int baseSortingOrder = SORTING_ORDER_DEFAULT);

    // Pointer and camera.
    static Engine::Vector3 GetMouseWorldPosition();
    static Engine::Vector3 GetMouseWorldPositionWithZ();
    static Engine::Vector3 GetMouseWorldPositionWithZ(const Engine::Camera& worldCamera);
    static Engine::Vector3 GetMouseWorldPositionWithZ(Engine::Vector3 screenPosition, const Engine::Camera& worldCamera);
    // Shakes the main camera for `timer` real seconds, scaled at every step by the player's camera-shake
    // strength (0: no movement at all); each step undoes only the shake's last offset,
    // and the step after the end takes the last one back. The shake is a component on the camera,
    // added once and re-armed by every call, so a shot's shake allocates nothing.
    static void ShakeCamera(float intensity, float timer);

    class CameraShake : public Engine::Component {
        ROLLFIRE_COMPONENT(CameraShake)
    public:
        void OnUpdate() override;

    private:
        friend class UtilsClass;
        float intensity = 0.0f;
        float timer = 0.0f;  // real seconds left
        Engine::Vector3 lastCameraMovement;
    };

    // Colours: "RRGGBB" or "RRGGBBAA" in hexadecimal.
    static Engine::Color GetColorFromString(const std::string& color);
    static int Hex_to_Dec(const std::string& hex);
    static float Hex_to_Dec01(const std::string& hex);

    // World sprites and texts.
    static Engine::SceneObject* CreateWorldSprite(Engine::Transform* parent, const std::string& name, Engine::SpriteRef sprite,
                                                  Engine::Vector3 localPosition, Engine::Vector3 localScale, int sortingOrder,
                                                  Engine::Color color);
    static Engine::SceneObject* CreateWorldSprite(const std::string& name, Engine::SpriteRef sprite, Engine::Vector3 position,
                                                  Engine::Vector3 localScale, int sortingOrder, Engine::Color color);
    static Engine::WorldText* CreateWorldText(Engine::Transform* parent, const std::string& text, Engine::Vector3 localPosition,
                                              int fontSize, Engine::Color color, Engine::TextAnchor textAnchor,
                                              Engine::TextAlignment textAlignment, int sortingOrder);
    static Engine::WorldText* CreateWorldText(const std::string& text, Engine::Transform* parent = nullptr,
                                              Engine::Vector3 localPosition = {}, int fontSize = 40,
                                              std::optional<Engine::Color> color = std::nullopt,
                                              Engine::TextAnchor textAnchor = Engine::TextAnchor::UpperLeft,
                                              Engine::TextAlignment textAlignment = Engine::TextAlignment::Left,
                                              int sortingOrder = SORTING_ORDER_DEFAULT);
    // A text that moves to `finalPopupPosition` in `popupTime` seconds of game time, then goes away.
    static std::shared_ptr<FunctionUpdater> CreateWorldTextPopup(Engine::Transform* parent, const std::string& text,
                                                                 Engine::Vector3 localPosition, int fontSize, Engine::Color color,
                                                                 Engine::Vector3 finalPopupPosition, float popupTime);
    static std::shared_ptr<FunctionUpdater> CreateWorldTextPopup(const std::string& text, Engine::Vector3 localPosition);
};

}  // namespace Quillfen::Utils
