/*
 * Sets up the quest pointers and moves the camera that reaches them. OnStart asks the window for
 * one pointer per quest and gives each its own updater, which polls the main camera's distance and
 * has the window destroy the pointer on arrival. QuestCameraPan moves that same main camera, so
 * panning is what brings the quests to their end.
 */
#include "game/samples/questpointer/QuestPointer_GameHandler.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/kit/FunctionUpdater.h"
#include "game/kit/UtilsClass.h"

using Quillfen::Utils::FunctionUpdater;
using Quillfen::Utils::UtilsClass;

void QuestPointer_GameHandler::Register() {
    Engine::ComponentRegistry::Register<QuestPointer_GameHandler>()
        .Field("windowQuestPointer", &QuestPointer_GameHandler::windowQuestPointer)
        .Field("customArrowSprite", &QuestPointer_GameHandler::customArrowSprite)
        .Field("customCrossSprite", &QuestPointer_GameHandler::customCrossSprite)
        .Field("exclamationPointSprite", &QuestPointer_GameHandler::exclamationPointSprite);
}

void QuestPointer_GameHandler::OnStart() {
    if (!windowQuestPointer) {
        Engine::Log::Error("QuestPointer_GameHandler on " + Owner().Path() + ": windowQuestPointer is not set");
        return;
    }
    struct Quest {
        Engine::Vector3 target;
        const char* arrowColor;
        const char* crossColor;
        Engine::SpriteRef arrow, cross;
    };
    // A null sprite makes the window use its own, so the first quest shows the default arrow and
    // cross.
    const Quest quests[] = {
        {{200, 45, 0}, "FF0000", "FFFFFF", nullptr, nullptr},
        {{190, -32, 0}, "00FF00", "00FF00", customArrowSprite, customCrossSprite},
        {{-70, 200, 0}, "FFFFFF", "FFFF00", customArrowSprite, exclamationPointSprite},
    };
    // The updaters capture this copy of the reference and not the handler, so they don't depend on
    // the handler staying alive.
    Engine::Ref<Window_QuestPointer> window = windowQuestPointer;
    for (const Quest& q : quests) {
        Window_QuestPointer::QuestPointerRef pointer = window->CreatePointer(q.target, UtilsClass::GetColorFromString(q.arrowColor),
                                                                            UtilsClass::GetColorFromString(q.crossColor), q.arrow, q.cross);
        // The window returns null when it has no template to clone; there is then nothing to
        // watch.
        if (!pointer) continue;
        // The updater keeps only a weak hold: the window owns the pointer.
        std::weak_ptr<Window_QuestPointer::QuestPointer> weak = pointer;
        FunctionUpdater::Create(std::function<bool()>([window, weak] {
            auto p = weak.lock();
            Engine::Camera* camera = Engine::Camera::Main();
            // A pointer or window that is gone finishes the updater with true. A missing camera
            // alone gives false, so the check waits for one to appear.
            if (!p || !window || camera == nullptr) return p == nullptr || !window;
            // The distance is taken in three dimensions, so the camera's own z counts towards the
            // 40 units.
            if ((camera->GetTransform().Position() - p->targetPosition).Magnitude() < REACH_DISTANCE) {
                window->DestroyPointer(p);
                return true;
            }
            return false;
        }));
    }
}

void QuestCameraPan::Register() { Engine::ComponentRegistry::Register<QuestCameraPan>().Field("speed", &QuestCameraPan::speed); }

void QuestCameraPan::OnUpdate() {
    using Engine::Input;
    using Engine::KeyCode;
    Engine::Camera* camera = Engine::Camera::Main();
    if (camera == nullptr) return;
    // Opposite keys cancel out: D and A together give 1 - 1 = 0, while D with Right still gives 1.
    auto axis = [](KeyCode plus, KeyCode plusAlt, KeyCode minus, KeyCode minusAlt) {
        return (Input::GetKey(plus) || Input::GetKey(plusAlt) ? 1.0f : 0.0f) - (Input::GetKey(minus) || Input::GetKey(minusAlt) ? 1.0f : 0.0f);
    };
    Engine::Vector3 move{axis(KeyCode::D, KeyCode::Right, KeyCode::A, KeyCode::Left),
                         axis(KeyCode::W, KeyCode::Up, KeyCode::S, KeyCode::Down), 0};
    // On a touch screen (or with the mouse): held down, the camera moves towards the pointer.
    if (move == Engine::Vector3{} && Input::GetPointerButton(0)) {
        Engine::Vector2 p = Input::PointerPosition();
        // The offset from the screen's centre gives the direction: on an 800 by 600 screen a
        // pointer at (600, 300) gives (200, 0), straight right.
        move = {p.x - static_cast<float>(Engine::Screen::Width()) * 0.5f, p.y - static_cast<float>(Engine::Screen::Height()) * 0.5f, 0};
    }
    if (move == Engine::Vector3{}) return;
    Engine::Transform& t = camera->GetTransform();
    // Normalizing keeps diagonals and far-off pointers at the same speed: 60 units per second over
    // 0.1 seconds is 6 units in any direction.
    t.SetPosition(t.Position() + move.Normalized() * (speed * Engine::Time::DeltaTime()));
}
