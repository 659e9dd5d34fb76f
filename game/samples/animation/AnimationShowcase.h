#pragma once
// The animation sample: a walking-rig character cycling through its animations, an aiming-rig
// character that walks with WASD, aims at the pointer, fires with the primary button, reloads with R
// and changes weapons with 1-3, and a row of characters walking in place in the eight directions.

#include <vector>

#include "engine/scene/Component.h"
#include "game/animation/rigs/CharacterAim_Base.h"
#include "game/animation/rigs/Character_Base.h"

class AnimationShowcase : public Engine::Component {
    ROLLFIRE_COMPONENT(AnimationShowcase)
public:
    static constexpr float MOVE_SPEED = 30.0f;
    static constexpr float ACT_SECONDS = 2.0f;

    void OnCreate() override;
    void OnUpdate() override;

    static void Register();

private:
    void StepWalkerShow();
    void StepGunman();

    Character_Base* walker = nullptr;
    CharacterAim_Base* gunman = nullptr;
    std::vector<Character_Base*> row;
    float actTimer = 0.0f;
    int act = 0;
    float showTime = 0.0f;
};
