#pragma once
// A small animation state machine on a scene object (doors' "Open"/"OpenFail", the turret's "Shoot").
// Its controller (AnimatorController.h) is the scene field "controller": an object with the
// controller's keys, or the name of a file "animators/<Name>.json". Every frame it
// advances the current state's clip by the scaled frame time, takes the first transition whose
// conditions hold and applies the clip to its targets.

#include <memory>
#include <string>
#include <vector>

#include "engine/render/AnimatorController.h"
#include "engine/scene/Component.h"

namespace Engine {

class Animator : public Component {
    ROLLFIRE_COMPONENT(Animator)
public:
    float speed = 1.0f;

    void SetController(std::shared_ptr<const AnimatorController> value);
    const AnimatorController* Controller() const { return controller.get(); }

    // Unknown names are logged and ignored.
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);

    const std::string& CurrentStateName() const;
    bool IsInState(const std::string& name) const { return CurrentStateName() == name; }
    // Seconds played in the current state.
    float StateTime() const { return stateTime; }

    // One step of `deltaTime` seconds (OnUpdate uses the scaled frame time).
    void Step(float deltaTime);

    void OnUpdate() override;

private:
    int FindParameterLogged(const std::string& name) const;
    bool TryTransition();
    void Enter(int state);
    void Apply();

    std::shared_ptr<const AnimatorController> controller;
    std::vector<char> values;  // one per parameter
    int state = -1;
    float stateTime = 0.0f;
};

}  // namespace Engine
