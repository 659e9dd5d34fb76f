#pragma once
// What the top-down sample hero asks of its action components (dash roll, punch, sword, hook): one
// is enabled at a time; while it is busy the hero neither walks nor animates its walk, and an action
// may drive the hero's velocity itself.

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

class AnimatedWalker;

namespace Samples {

class SampleAction {
public:
    virtual ~SampleAction() = default;
    // The action's name on the mode buttons and in the report.
    virtual const char* ActionName() const = 0;
    // One line for the screen about what the action does.
    virtual const char* Description() const = 0;
    // Starts the action toward `aim` (unit length); ignored while busy or cooling down.
    virtual void Act(Engine::Vector3 aim) = 0;
    virtual bool Busy() const = 0;
    // The hero's velocity while busy, when the action moves it.
    virtual bool DrivesVelocity(Engine::Vector2& velocity) const {
        (void)velocity;
        return false;
    }
    // The walker for standing and walking in this mode; null for the rig's own bare-handed one.
    virtual AnimatedWalker* Walker() { return nullptr; }
};

}  // namespace Samples
