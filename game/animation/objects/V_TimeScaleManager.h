#pragma once
// The global time scale of the object system and its per-kind time factors (all 1 in this game).

#include <array>

namespace V_ObjectSystem {

class V_TimeScaleManager {
public:
    enum class TimeType { Combo_SuperSelfTimer = 0, Combo_RefreshTimer = 1, Hero_Intro = 2 };

    static void Init();
    static float GetTimeScale() { return timeScale; }
    static void SetTimeScale(float scale) { timeScale = scale; }
    // The engine's unscaled frame time times the kind's factor.
    static float GetDeltaTime(TimeType timeType);

    static bool isInit;
    static float timeScale;
    static std::array<float, 3> deltaTimeModifierDic;
};

}  // namespace V_ObjectSystem
