#pragma once
// The top-down controller sample's hero: WASD, the arrow keys or the joystick walk it on its rigid
// body and animate the walking rig (Character_Base); keys 1-4 or the mode buttons pick one of its
// action components (dash roll, punch, sword, grappling hook); Space acts toward the facing
// direction, a click on the world toward the pointer. Builds the mode buttons and texts on `canvas`.

#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class Character_Base;

namespace Engine {
class Rigidbody2D;
class SceneObject;
class Text;
}  // namespace Engine

namespace Samples {

class SampleAction;

class SampleHero : public Engine::Component {
    ROLLFIRE_COMPONENT(SampleHero)
public:
    // Scene data.
    float moveSpeed = 50.0f;
    int mode = 0;  // the action enabled at the start
    Engine::Ref<Engine::SceneObject> canvas;

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnFixedUpdate() override;
    void WriteReport(nlohmann::json& out) const override;

    void SetMode(int index);
    int Mode() const { return mode; }
    SampleAction* Active() const;
    Engine::Vector3 Facing() const { return facing; }
    Character_Base* Rig() const { return rig; }

    static void Register();

private:
    Engine::Rigidbody2D* body = nullptr;
    Character_Base* rig = nullptr;
    std::vector<SampleAction*> actions;
    std::vector<Engine::Component*> actionComponents;
    Engine::Text* modeText = nullptr;
    Engine::Text* descriptionText = nullptr;
    Engine::Vector3 move;
    Engine::Vector3 facing{1, 0, 0};
};

}  // namespace Samples
