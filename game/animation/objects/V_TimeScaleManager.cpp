/*
 * Sets up the scene's time state and computes frame times per kind; GetDeltaTime does not apply
 * timeScale.
 */
#include "game/animation/objects/V_TimeScaleManager.h"

#include "engine/core/Time.h"

namespace V_ObjectSystem {

Engine::SceneLocal<V_TimeScaleManager::State> V_TimeScaleManager::state;

void V_TimeScaleManager::Init() {
    if (state->isInit) return;
    *state = State{};
    // Must follow the reset, which clears the flag; later calls then keep any scale set since.
    state->isInit = true;
}

float V_TimeScaleManager::GetDeltaTime(TimeType timeType) {
    return Engine::Time::UnscaledDeltaTime() * state->deltaTimeModifierDic[static_cast<int>(timeType)];
}

}  // namespace V_ObjectSystem
