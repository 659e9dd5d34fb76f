/*
 * Runs a walking hero and a second camera whose picture appears inside a draggable window.
 * OnCreate builds the hero, the camera, the canvas and the window; OnUpdate then handles the key,
 * moves the hero, moves the camera to it and fits the camera's viewport to the window. The camera
 * is aimed after the walk, so the close-up uses the hero's position of the same frame.
 */
#include "game/samples/portrait/CharacterPortraitDemo.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/animation/rigs/Character_Base.h"
#include "game/kit/Button_UI.h"
#include "game/samples/windows/DemoRig.h"
#include "game/samples/windows/DemoUi.h"

namespace KitDemos {

namespace {
const Engine::Color LIGHT = Engine::Color::FromBytes(0xCB, 0xF3, 0xF0);
// The corners of a 30 by 24 rectangle, walked clockwise from the lower left; PATROL_POINTS has to
// match their number, as the index wraps on it.
const Engine::Vector3 PATROL[] = {{-30, -12, 0}, {-30, 12, 0}, {0, 12, 0}, {0, -12, 0}};
constexpr int PATROL_POINTS = 4;
}  // namespace

void CharacterPortraitDemo::Register() { Engine::ComponentRegistry::Register<CharacterPortraitDemo>(); }

// A 400 by 460 window from (100, 100) to (500, 560) has its opening from (123, 123) to (477, 477).
// On a 1000 by 1000 screen that gives {0.123, 0.123, 0.354, 0.354}.
Engine::ViewportRect CharacterPortraitDemo::Opening(Engine::Vector2 windowMin, Engine::Vector2 windowMax, Engine::Vector2 screen) {
    Engine::Vector2 size = windowMax - windowMin;
    float x0 = windowMin.x + size.x * OPENING_MIN.x, x1 = windowMin.x + size.x * OPENING_MAX.x;
    float y0 = windowMin.y + size.y * OPENING_MIN.y, y1 = windowMin.y + size.y * OPENING_MAX.y;
    // A screen without area has no fractions to give, and the divisions below would be by zero.
    if (screen.x <= 0.0f || screen.y <= 0.0f) return {0, 0, 0, 0};
    // Both edges are clamped, so an opening wholly off one side ends with zero width or height
    // rather than a negative one.
    x0 = std::clamp(x0, 0.0f, screen.x);
    x1 = std::clamp(x1, 0.0f, screen.x);
    y0 = std::clamp(y0, 0.0f, screen.y);
    y1 = std::clamp(y1, 0.0f, screen.y);
    return {x0 / screen.x, y0 / screen.y, (x1 - x0) / screen.x, (y1 - y0) / screen.y};
}

void CharacterPortraitDemo::OnCreate() {
    hero = &CreateRig(&GetTransform(), "Hero", PATROL[0], "PlayerBody");
    Engine::SceneObject* cameraObject = Engine::SceneObject::Create("Portrait Camera", &GetTransform());
    portrait = cameraObject->AddComponent<Engine::Camera>();
    portrait->main = false;
    portrait->depth = 1;
    portrait->orthographicSize = PORTRAIT_SIZE;
    portrait->backgroundColor = Engine::Color::FromBytes(0x1B, 0x3A, 0x4B);

    Engine::Canvas& canvas = CreateCanvas(&GetTransform(), "Canvas", 0);
    Engine::Transform& ui = canvas.GetTransform();
    CreateText(ui, "Title", {0, 480}, {1400, 70}, "Character portrait", 44, LIGHT);
    CreateText(ui, "Hint", {0, 410}, {1700, 50}, "The window shows the hero live; drag it anywhere. WASD walks, P shows or hides it.", 28, LIGHT);
    Engine::Image& button = CreateBox(ui, "PortraitButton", {0, -460}, {260, 90}, Engine::Color::White(), "Button");
    CreateText(button.GetTransform(), "label", {0, 0}, {260, 90}, "Portrait", 34, Engine::Color::FromBytes(0x14, 0x18, 0x1F));
    button.Owner().AddComponent<Quillfen::Utils::Button_UI>()->ClickFunc = [this] { Toggle(); };

    window = &DraggableWindow::Create(&GetTransform(), "Portrait", {520, 0}, {400, 460}, stack, "PortraitFrame");
    // Gives the camera its viewport at once instead of leaving the default until the first update.
    FollowWindow();
}

bool CharacterPortraitDemo::Shown() const { return window->GetCanvas().Owner().ActiveSelf(); }

void CharacterPortraitDemo::Toggle() {
    bool show = !Shown();
    window->GetCanvas().Owner().SetActive(show);
    // The camera goes off together with the window; otherwise the close-up would still be drawn
    // with no frame around it.
    portrait->SetEnabled(show);
}

void CharacterPortraitDemo::OnUpdate() {
    if (Engine::Input::GetKeyDown(Engine::KeyCode::P)) Toggle();
    Walk();
    portrait->GetTransform().SetPosition(hero->GetPosition() + Engine::Vector3{0, PORTRAIT_RAISE, -10});
    FollowWindow();
}

// Input wins over the patrol. Without input the hero heads for the current corner from wherever it
// stands, so the patrol resumes after a manual walk.
void CharacterPortraitDemo::Walk() {
    Engine::Vector3 dir = WalkInput();
    float step = SPEED * Engine::Time::DeltaTime();
    if (dir.x == 0.0f && dir.y == 0.0f) {
        // Patrol: the room's four corners in turn.
        Engine::Vector3 d = PATROL[patrolPoint] - hero->GetPosition();
        float distance = std::sqrt(d.x * d.x + d.y * d.y);
        // Within one step the corner counts as reached: the next is chosen and the hero stays put
        // for this frame. At 20 units per second and 0.02 seconds a step is 0.4 units. The test
        // also catches a distance of zero before the division below.
        if (distance <= step) {
            patrolPoint = (patrolPoint + 1) % PATROL_POINTS;
            return;
        }
        dir = d * (1.0f / distance);
    }
    hero->GetTransform().SetPosition(hero->GetPosition() + dir * step);
    hero->PlayMoveAnim(dir);
}

// Corners 0 and 2 serve as the window's lowest and highest points. This is repeated each update
// because the window may have been dragged or the screen resized.
void CharacterPortraitDemo::FollowWindow() {
    Engine::Vector2 corners[4];
    window->Panel().WorldCorners(corners);
    Engine::Canvas& canvas = window->GetCanvas();
    Engine::Vector2 lo = canvas.WorldToScreen(corners[0]), hi = canvas.WorldToScreen(corners[2]);
    portrait->rect = Opening(lo, hi, {static_cast<float>(Engine::Screen::Width()), static_cast<float>(Engine::Screen::Height())});
}

void CharacterPortraitDemo::WriteReport(nlohmann::json& out) const {
    out["shown"] = Shown();
    const Engine::ViewportRect& r = portrait->rect;
    out["viewport"] = {r.x, r.y, r.width, r.height};
    Engine::Vector3 c = portrait->GetTransform().Position(), h = hero->GetPosition();
    out["camera"] = {c.x, c.y};
    out["hero"] = {h.x, h.y};
}

}  // namespace KitDemos
