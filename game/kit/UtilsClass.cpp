/*
 * Static helpers for angles, pointer positions, colours, camera shake and objects placed in the
 * world. Most overloads only adapt their arguments and hand on to one that does the work, so a
 * change there reaches them all. Two features outlive their call: a shake keeps its state in a
 * component on the camera, and a text popup is driven by a callback that owns its remaining time
 * and destroys the text at the end.
 */
#include "game/kit/UtilsClass.h"

#include <cmath>

#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/scene/World.h"
#include "game/kit/FunctionUpdater.h"
#include "game/settings/GameSettings.h"

namespace Quillfen::Utils {

using Engine::Color;
using Engine::Vector3;

namespace {
constexpr float RAD_TO_DEG = 57.29578f;
constexpr float DEG_TO_RAD = 0.017453292f;

// Gives -1 for a character that is no hexadecimal digit, which Hex_to_Dec takes as the end of the
// number.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Two hexadecimal characters at `at` as a channel value 0…1; missing characters count as 0.
float Channel(const std::string& color, std::size_t at) {
    return color.size() >= at + 2 ? UtilsClass::Hex_to_Dec01(color.substr(at, 2)) : 0.0f;
}
}  // namespace

float UtilsClass::GetAngleFromVectorFloat(Vector3 dir) {
    Vector3 n = dir.Normalized();
    float a = std::atan2(n.y, n.x) * RAD_TO_DEG;
    // atan2 yields negative angles below the x axis; a full turn is added to them, so (0, -1)
    // gives 270 instead of -90.
    if (a < 0) a += 360.0f;
    return a;
}

// Rounding comes after the wrap, so 359.7 becomes 360, not 0.
int UtilsClass::GetAngleFromVector(Vector3 dir) { return Engine::MathUtil::RoundToInt(GetAngleFromVectorFloat(dir)); }

// Leaves out the wrap, so directions below the x axis stay negative: (0, -1) gives -90.
int UtilsClass::GetAngleFromVector180(Vector3 dir) {
    Vector3 n = dir.Normalized();
    return Engine::MathUtil::RoundToInt(std::atan2(n.y, n.x) * RAD_TO_DEG);
}

// The result has length 1 and lies in the z = 0 plane: 90 gives (0, 1, 0) up to float rounding.
Vector3 UtilsClass::GetVectorFromAngle(float angle) {
    float a = angle * DEG_TO_RAD;
    return {std::cos(a), std::sin(a), 0.0f};
}

Vector3 UtilsClass::GetVectorFromAngle(int angle) { return GetVectorFromAngle(static_cast<float>(angle)); }
Vector3 UtilsClass::GetVectorFromAngleInt(int angle) { return GetVectorFromAngle(static_cast<float>(angle)); }

Vector3 UtilsClass::ApplyRotationToVector(Vector3 vec, float angle) {
    float a = angle * DEG_TO_RAD;
    float c = std::cos(a);
    float s = std::sin(a);
    // Turns x and y about the z axis and passes z through; (1, 0) turned by 90 becomes (0, 1).
    return {vec.x * c - vec.y * s, vec.x * s + vec.y * c, vec.z};
}

// Only the direction of vecRotation counts, not its length; one along +x leaves vec as it is.
Vector3 UtilsClass::ApplyRotationToVector(Vector3 vec, Vector3 vecRotation) {
    return ApplyRotationToVector(vec, GetAngleFromVectorFloat(vecRotation));
}

Vector3 UtilsClass::GetRandomDir() {
    Engine::Random& random = Engine::Random::Shared();
    float x = random.Range(-1.0f, 1.0f);
    float y = random.Range(-1.0f, 1.0f);
    // The point is drawn from a square and then brought to length 1, so diagonal directions come
    // up somewhat more often than those along the axes.
    return Vector3{x, y, 0.0f}.Normalized();
}

int UtilsClass::GetSortingOrder(Vector3 position, int offset, int baseSortingOrder) {
    // The cast cuts off the fraction before the offset is added: base 5000, y 12.7 and offset 3
    // give 4987 + 3 = 4990. Objects less than one unit apart in y can therefore share an order.
    return static_cast<int>(static_cast<float>(baseSortingOrder) - position.y) + offset;
}

Vector3 UtilsClass::GetMouseWorldPosition() {
    Vector3 p = GetMouseWorldPositionWithZ();
    p.z = 0.0f;
    return p;
}

Vector3 UtilsClass::GetMouseWorldPositionWithZ() {
    Engine::Camera* camera = Engine::Camera::Main();
    // Without a main camera the pointer's screen position is returned unconverted.
    if (camera == nullptr) return Vector3{Engine::Input::PointerPosition()};
    return GetMouseWorldPositionWithZ(*camera);
}

Vector3 UtilsClass::GetMouseWorldPositionWithZ(const Engine::Camera& worldCamera) {
    return GetMouseWorldPositionWithZ(Vector3{Engine::Input::PointerPosition()}, worldCamera);
}

Vector3 UtilsClass::GetMouseWorldPositionWithZ(Vector3 screenPosition, const Engine::Camera& worldCamera) {
    return worldCamera.ScreenToWorldPoint(screenPosition);
}

void UtilsClass::ShakeCamera(float intensity, float timer) {
    Engine::Camera* camera = Engine::Camera::Main();
    if (camera == nullptr) return;
    auto* shake = camera->Owner().GetComponent<CameraShake>();
    if (shake == nullptr) shake = camera->Owner().AddComponent<CameraShake>();
    // A newer shake replaces a running one; its last offset is still taken back at the next step.
    shake->intensity = intensity;
    // lastCameraMovement is left alone here; clearing it would leave the camera displaced by the
    // running shake's last offset.
    shake->timer = timer;
}

void UtilsClass::CameraShake::OnUpdate() {
    // Every step takes back the last offset; the step after the time ran out only does that, so the
    // camera ends where it would be without the shake.
    Engine::Transform& t = GetTransform();
    // Subtracting the offset, rather than restoring a stored position, keeps any movement other
    // code gave the camera since the last step.
    t.SetPosition(t.Position() - lastCameraMovement);
    lastCameraMovement = Vector3::Zero();
    // Tested after the offset is taken back and before the timer is lowered: with 0.03 seconds and
    // steps of 0.016, two steps move the camera and the third only undoes.
    if (timer <= 0.0f) return;
    timer -= Engine::Time::UnscaledDeltaTime();
    Engine::Random& random = Engine::Random::Shared();
    float x = random.Range(-1.0f, 1.0f);
    float y = random.Range(-1.0f, 1.0f);
    // The direction has length 1, so each offset is exactly as long as intensity times the
    // player's setting, and z is untouched.
    Vector3 r = Vector3{x, y, 0.0f}.Normalized() * (intensity * PlayerSettings::CameraShake());
    t.SetPosition(t.Position() + r);
    lastCameraMovement = r;
}

Color UtilsClass::GetColorFromString(const std::string& color) {
    // Alpha needs all eight characters; shorter strings are opaque. "FF8000" gives red 1, green
    // 128/255, blue 0, alpha 1. A leading '#' is not skipped and would shift every pair.
    float alpha = color.size() >= 8 ? Channel(color, 6) : 1.0f;
    return {Channel(color, 0), Channel(color, 2), Channel(color, 4), alpha};
}

int UtilsClass::Hex_to_Dec(const std::string& hex) {
    // An optional 0x prefix is skipped.
    std::size_t at = hex.size() >= 2 && hex[0] == '0' && (hex[1] == 'x' || hex[1] == 'X') ? 2 : 0;
    int value = 0;
    for (; at < hex.size(); ++at) {
        int digit = HexDigit(hex[at]);
        // Reading stops at the first other character and keeps what came before: "1G" gives 1, and
        // an empty string gives 0. The number must fit an int, so 7FFFFFFF is the largest.
        if (digit < 0) break;
        value = value * 16 + digit;
    }
    return value;
}

// Meant for two digits, where FF gives 1; longer input is not clamped, so "1FE" gives 2.
float UtilsClass::Hex_to_Dec01(const std::string& hex) { return static_cast<float>(Hex_to_Dec(hex)) / 255.0f; }

Engine::SceneObject* UtilsClass::CreateWorldSprite(Engine::Transform* parent, const std::string& name, Engine::SpriteRef sprite,
                                                   Vector3 localPosition, Vector3 localScale, int sortingOrder, Color color) {
    Engine::SceneObject* object = Engine::SceneObject::Create(name, parent);
    Engine::Transform& t = object->GetTransform();
    t.SetLocalPosition(localPosition);
    t.SetLocalScale(localScale);
    auto* renderer = object->AddComponent<Engine::SpriteRenderer>();
    renderer->sprite = std::move(sprite);
    renderer->sortingOrder = sortingOrder;
    renderer->color = color;
    return object;
}

Engine::SceneObject* UtilsClass::CreateWorldSprite(const std::string& name, Engine::SpriteRef sprite, Vector3 position,
                                                   Vector3 localScale, int sortingOrder, Color color) {
    // No parent is passed, so the position is handed on as the local position.
    return CreateWorldSprite(nullptr, name, std::move(sprite), position, localScale, sortingOrder, color);
}

Engine::WorldText* UtilsClass::CreateWorldText(Engine::Transform* parent, const std::string& text, Vector3 localPosition,
                                               int fontSize, Color color, Engine::TextAnchor textAnchor,
                                               Engine::TextAlignment textAlignment, int sortingOrder) {
    Engine::SceneObject* object = Engine::SceneObject::Create("World_Text", parent);
    object->GetTransform().SetLocalPosition(localPosition);
    auto* worldText = object->AddComponent<Engine::WorldText>();
    worldText->anchor = textAnchor;
    worldText->alignment = textAlignment;
    worldText->text = text;
    worldText->fontSize = fontSize;
    worldText->color = color;
    worldText->sortingOrder = sortingOrder;
    return worldText;
}

Engine::WorldText* UtilsClass::CreateWorldText(const std::string& text, Engine::Transform* parent, Vector3 localPosition,
                                               int fontSize, std::optional<Color> color, Engine::TextAnchor textAnchor,
                                               Engine::TextAlignment textAlignment, int sortingOrder) {
    // An absent colour means white.
    return CreateWorldText(parent, text, localPosition, fontSize, color.value_or(Color::White()), textAnchor, textAlignment,
                           sortingOrder);
}

std::shared_ptr<FunctionUpdater> UtilsClass::CreateWorldTextPopup(Engine::Transform* parent, const std::string& text,
                                                                  Vector3 localPosition, int fontSize, Color color,
                                                                  Vector3 finalPopupPosition, float popupTime) {
    Engine::WorldText* worldText = CreateWorldText(parent, text, localPosition, fontSize, color, Engine::TextAnchor::LowerLeft,
                                                   Engine::TextAlignment::Left, SORTING_ORDER_DEFAULT);
    // The callback holds a ref instead of a raw pointer, because the text may be destroyed by
    // other code, such as with its parent, while the popup still runs.
    Engine::Ref<Engine::SceneObject> object = &worldText->Owner();
    // A time of 0 or less (or not a number) shows the text at its final position for one frame.
    if (!(popupTime > 0.0f) || !std::isfinite(popupTime)) {
        worldText->GetTransform().SetLocalPosition(finalPopupPosition);
        // Zero time also makes moveAmount zero, which avoids the division and lets the first
        // callback step end the popup.
        popupTime = 0.0f;
    }
    // Speed in units per second: a rise of 20 in 1 second moves 0.4 in a step of 0.02.
    Vector3 moveAmount = popupTime > 0.0f ? (finalPopupPosition - localPosition) / popupTime : Vector3::Zero();
    return FunctionUpdater::Create(
        [object, moveAmount, popupTime]() mutable {
            Engine::SceneObject* target = object.Get();
            // Returning true reports the popup as finished, here because its text is already gone.
            if (target == nullptr) return true;
            float dt = Engine::Time::DeltaTime();
            Engine::Transform& t = target->GetTransform();
            t.SetLocalPosition(t.LocalPosition() + moveAmount * dt);
            // Counts down the callback's own copy, which is why the lambda is mutable.
            popupTime -= dt;
            if (popupTime <= 0.0f) {
                Engine::World::Current()->Destroy(target);
                return true;
            }
            return false;
        },
        "WorldTextPopup");
}

std::shared_ptr<FunctionUpdater> UtilsClass::CreateWorldTextPopup(const std::string& text, Vector3 localPosition) {
    // Rises 20 units in one second of game time.
    return CreateWorldTextPopup(nullptr, text, localPosition, 40, Color::White(), localPosition + Vector3{0, 20, 0}, 1.0f);
}

}  // namespace Quillfen::Utils
