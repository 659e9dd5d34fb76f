/*
 * Reads the input each frame, keeps the walk vector and the facing, and passes them to the active
 * action or to the walking animation. OnStart gathers the actions on the same object, and SetMode
 * leaves only the chosen one enabled. The fixed step turns the walk vector into velocity, unless a
 * busy action decides it. The action and component lists run in parallel, so mode indexes both.
 */
#include "game/samples/controllers/SampleHero.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/animation/rigs/AnimatedWalker.h"
#include "game/animation/rigs/Character_Base.h"
#include "game/kit/Sound_Manager.h"
#include "game/samples/controllers/SampleAction.h"
#include "game/services/UiBuild.h"

namespace Samples {

namespace UiBuild = Ads::UiBuild;
using Engine::Input;
using Engine::KeyCode;
using Engine::Vector3;

namespace {
const Engine::Color TEXT_COLOR = Engine::Color::FromBytes(203, 243, 240);
// The place in this table is the action's index: Alpha1 picks action 0. Later actions can be
// reached by their buttons only.
constexpr KeyCode MODE_KEYS[] = {KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3, KeyCode::Alpha4,
                                 KeyCode::Alpha5, KeyCode::Alpha6, KeyCode::Alpha7, KeyCode::Alpha8};
}  // namespace

void SampleHero::Register() {
    Engine::ComponentRegistry::Register<SampleHero>()
        .Field("moveSpeed", &SampleHero::moveSpeed)
        .Field("mode", &SampleHero::mode)
        .Field("canvas", &SampleHero::canvas);
}

void SampleHero::OnCreate() {
    body = Owner().GetComponent<Engine::Rigidbody2D>();
    rig = Owner().GetComponent<Character_Base>();
    // Without a rig OnUpdate stops before acting, and without a body OnFixedUpdate does nothing;
    // choosing modes still works.
    if (body == nullptr || rig == nullptr) Engine::Log::Error("SampleHero on " + Owner().Path() + ": needs a Rigidbody2D and a Character_Base");
}

void SampleHero::OnStart() {
    Sound_Manager::Init();
    Owner().GetComponents<SampleAction>(actions);
    // SampleAction does not derive from Component, so this cross-cast finds the component side of
    // the same object, which SetMode needs for SetEnabled. An action class must derive from both.
    for (SampleAction* action : actions) actionComponents.push_back(dynamic_cast<Engine::Component*>(action));
    if (actions.size() > std::size(MODE_KEYS)) Engine::Log::Error("SampleHero on " + Owner().Path() + ": only the first 8 actions have keys");
    if (canvas) {
        Engine::Transform& ui = canvas->GetTransform();
        UiBuild::Label(ui, "Title", {{0, 1}, {0, 1}, {0, 1}, {280, -20}, {900, 60}}, "Player controllers", 48, Engine::TextAnchor::UpperLeft)
            ->color = TEXT_COLOR;
        modeText = UiBuild::Label(ui, "Mode", {{1, 1}, {1, 1}, {1, 1}, {-40, -24}, {900, 50}}, "", 36, Engine::TextAnchor::UpperRight);
        modeText->color = TEXT_COLOR;
        descriptionText = UiBuild::Label(ui, "Description", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -80}, {1800, 44}}, "", 28);
        descriptionText->color = TEXT_COLOR;
        // Centres the row of buttons, 270 wide and 290 apart: four of them start at -0.5 * 290 * 3
        // = -435 and the last stands at 435.
        float x = -0.5f * 290.0f * static_cast<float>(actions.size() - 1);
        for (std::size_t k = 0; k < actions.size(); ++k) {
            int index = static_cast<int>(k);
            std::string label = std::to_string(index + 1) + " " + actions[k]->ActionName();
            UiBuild::Button(ui, actions[k]->ActionName(), {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {x, 16}, {270, 84}}, label, [this, index] { SetMode(index); },
                            32);
            x += 290.0f;
        }
    }
    // Comes last because it needs both lists and fills the two texts.
    SetMode(mode);
}

void SampleHero::SetMode(int index) {
    if (actions.empty()) return;
    if (index < 0 || index >= static_cast<int>(actions.size())) {
        Engine::Log::Error("SampleHero on " + Owner().Path() + ": no action " + std::to_string(index) + "; the first is used");
        index = 0;
    }
    // Active is null when the scene's mode is out of range, so the fallback to 0 still gets
    // through. Asking for the current mode applies it again, even during a move.
    if (SampleAction* current = Active(); current != nullptr && current->Busy() && index != mode) return;  // finish the move first
    mode = index;
    for (std::size_t k = 0; k < actionComponents.size(); ++k) actionComponents[k]->SetEnabled(static_cast<int>(k) == mode);
    if (modeText != nullptr) modeText->text = std::string("Mode: ") + actions[static_cast<std::size_t>(mode)]->ActionName();
    if (descriptionText != nullptr) descriptionText->text = actions[static_cast<std::size_t>(mode)]->Description();
}

// Null when there are no actions or mode is out of range, so callers test the result.
SampleAction* SampleHero::Active() const {
    return mode >= 0 && mode < static_cast<int>(actions.size()) ? actions[static_cast<std::size_t>(mode)] : nullptr;
}

void SampleHero::OnUpdate() {
    for (std::size_t k = 0; k < actions.size() && k < std::size(MODE_KEYS); ++k)
        if (Input::GetKeyDown(MODE_KEYS[k])) SetMode(static_cast<int>(k));

    Vector3 axis;
    if (Input::GetKey(KeyCode::A) || Input::GetKey(KeyCode::Left)) axis.x -= 1.0f;
    if (Input::GetKey(KeyCode::D) || Input::GetKey(KeyCode::Right)) axis.x += 1.0f;
    if (Input::GetKey(KeyCode::S) || Input::GetKey(KeyCode::Down)) axis.y -= 1.0f;
    if (Input::GetKey(KeyCode::W) || Input::GetKey(KeyCode::Up)) axis.y += 1.0f;
    if (auto joystick = Input::ScriptedJoystick()) axis = axis + Vector3{joystick->x, joystick->y, 0};
    // Only vectors longer than 1 are shortened: W with D gives (1, 1), cut to about (0.71, 0.71),
    // so diagonals are no faster. A stick pushed halfway keeps its 0.5 and walks slower.
    move = axis.Magnitude() > 1.0f ? axis.Normalized() : axis;
    // Standing still keeps the last facing, so Space still has a unit direction to act in; the
    // threshold ignores a stick barely off centre.
    if (move.Magnitude() > 0.1f) facing = move.Normalized();

    SampleAction* action = Active();
    if (action == nullptr || rig == nullptr) return;
    if (!action->Busy()) {
        if (Input::GetKeyDown(KeyCode::Space)) {
            action->Act(facing);
        } else if (Input::GetPointerButtonDown(0) && !Input::PointerTakenByUI()) {
            if (Engine::Camera* camera = Engine::Camera::Main()) {
                Engine::Vector2 pointer = Input::PointerPosition();
                Vector3 aim = camera->ScreenToWorldPoint({pointer.x, pointer.y, 0}) - GetTransform().Position();
                aim.z = 0;
                // A click almost on the hero gives no usable direction, so it is dropped and the
                // facing stays.
                if (aim.Magnitude() > 0.01f) {
                    facing = aim.Normalized();
                    action->Act(facing);
                }
            }
        }
    }
    // Asked again because Act may just have started a move, and the walk must not play over its
    // animation.
    if (action->Busy()) return;
    if (AnimatedWalker* walker = action->Walker()) walker->SetMoveVector(move);
    else rig->PlayMoveAnim(move);
}

void SampleHero::OnFixedUpdate() {
    if (body == nullptr) return;
    SampleAction* action = Active();
    Engine::Vector2 velocity{move.x * moveSpeed, move.y * moveSpeed};
    // Asked only while busy, since the dash roll would give its speed at any time. Punch and sword
    // keep the default answer, false, so the hero stands still during them.
    if (action != nullptr && action->Busy() && !action->DrivesVelocity(velocity)) velocity = {0, 0};
    body->SetVelocity(velocity);
}

void SampleHero::WriteReport(nlohmann::json& out) const {
    Vector3 at = GetTransform().Position();
    out["position"] = {at.x, at.y};
    out["mode"] = Active() != nullptr ? Active()->ActionName() : "";
}

}  // namespace Samples
