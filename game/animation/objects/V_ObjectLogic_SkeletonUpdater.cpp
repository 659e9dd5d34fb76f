/*
 * Steps the skeleton while active, optionally dividing the global time scale back out of the step.
 */
#include "game/animation/objects/V_ObjectLogic_SkeletonUpdater.h"

#include "game/animation/objects/V_TimeScaleManager.h"

namespace V_ObjectSystem {

void V_ObjectLogic_SkeletonUpdater::Update(float deltaTime) {
    if (!active) return;
    // With scale and object modifier both 0.5, a 0.02 frame arrives as 0.01 and becomes 0.02
    // again.
    if (useUnscaledDeltaTime) deltaTime = deltaTime / V_TimeScaleManager::GetTimeScale();
    skeleton->Update(deltaTime);
}

}  // namespace V_ObjectSystem
