#pragma once
// The "HitCounter" scene: a fighter punches a training dummy (Space or the "Punch" button); every
// punch that lands (the punch animation's "HIT" trigger) adds to the combo, shown large with a bar
// running down to its timeout; the best combo stays on screen.

#include "engine/scene/Component.h"
#include "game/samples/hitcounter/ComboCounter.h"

class Character_Base;

namespace Engine {
class Image;
class Text;
}  // namespace Engine

namespace KitDemos {

class HitCounterDemo : public Engine::Component {
    ROLLFIRE_COMPONENT(HitCounterDemo)
public:
    static constexpr float COMBO_TIMEOUT = 1.5f;

    void OnCreate() override;
    void OnUpdate() override;

    void Punch();
    const ComboCounter& Combo() const { return combo; }
    int Punches() const { return punches; }

    void WriteReport(nlohmann::json& out) const override;
    static void Register();

private:
    void OnHit();
    void ShowCombo();

    ComboCounter combo{COMBO_TIMEOUT};
    Character_Base* fighter = nullptr;
    Character_Base* dummy = nullptr;
    Engine::Text* countText = nullptr;
    Engine::Text* bestText = nullptr;
    Engine::Image* timeoutBar = nullptr;
    int punches = 0;
    float dummyShake = 0.0f;
};

}  // namespace KitDemos
