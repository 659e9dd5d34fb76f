#pragma once
// Binds the kit button on its object to one of Puuo's operations (restart, pause, resume), so that
// on-screen buttons set up in scene data can call them. Pausing also shows the controls overlay,
// whose "continueBtn" resumes.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/flow/Puuo.h"

class PuuoButton : public Engine::Component {
    ROLLFIRE_COMPONENT(PuuoButton)
public:
    enum class Action { Restart, Pause, Resume };

    Engine::Ref<Puuo> puuo;
    Action action = Action::Pause;

    void OnCreate() override;
};
