/*
 * Keeps the frame clock in one function-local State that the getters read through Mutable(), so
 * what the frame loop writes there shows at once.
 */
#include "engine/core/Time.h"

namespace Engine {

Time::State& Time::Mutable() {
    static State state;
    return state;
}

void Time::Reset() { Mutable() = State{}; }

float Time::DeltaTime() { return Mutable().deltaTime; }
float Time::UnscaledDeltaTime() { return Mutable().unscaledDeltaTime; }
float Time::GameTime() { return Mutable().gameTime; }
float Time::RealtimeSinceStartup() { return static_cast<float>(Mutable().realtime); }
float Time::TimeScale() { return Mutable().timeScale; }
void Time::SetTimeScale(float scale) { Mutable().timeScale = scale < 0.0f ? 0.0f : scale; }
float Time::FixedDeltaTime() { return Mutable().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float step) {
    // A step of zero, below zero or NaN is ignored and the earlier step stays.
    if (step > 0.0f) Mutable().fixedDeltaTime = step;
}
long Time::FrameCount() { return Mutable().frameCount; }
bool Time::InFixedStep() { return Mutable().inFixedStep; }

}  // namespace Engine
