#pragma once
// The global time scale of the object system and its per-kind time factors (all 1 in this game).
// Both belong to the scene: a slow motion set in one scene does not reach the next.

#include <array>

#include "engine/core/SceneState.h"

namespace V_ObjectSystem {

class V_TimeScaleManager {
public:
    enum class TimeType { Combo_SuperSelfTimer = 0, Combo_RefreshTimer = 1, Hero_Intro = 2 };

    static void Init();
    static float GetTimeScale() { return state->timeScale; }
    static void SetTimeScale(float scale) { state->timeScale = scale; }
    // The engine's unscaled frame time times the kind's factor.
    static float GetDeltaTime(TimeType timeType);

private:
    struct State {
        bool isInit = false;
        float timeScale = 1.0f;
        std::array<float, 3> deltaTimeModifierDic{1.0f, 1.0f, 1.0f};
    };
    static Engine::SceneLocal<State> state;
};

}  // namespace V_ObjectSystem
