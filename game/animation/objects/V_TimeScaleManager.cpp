#include "game/animation/objects/V_TimeScaleManager.h"

#include "engine/core/Time.h"

namespace V_ObjectSystem {

bool V_TimeScaleManager::isInit = false;
float V_TimeScaleManager::timeScale = 1.0f;
std::array<float, 3> V_TimeScaleManager::deltaTimeModifierDic = {1.0f, 1.0f, 1.0f};

void V_TimeScaleManager::Init() {
    if (isInit) return;
    isInit = true;
    timeScale = 1.0f;
    deltaTimeModifierDic.fill(1.0f);
}

float V_TimeScaleManager::GetDeltaTime(TimeType timeType) {
    return Engine::Time::UnscaledDeltaTime() * deltaTimeModifierDic[static_cast<int>(timeType)];
}

}  // namespace V_ObjectSystem
