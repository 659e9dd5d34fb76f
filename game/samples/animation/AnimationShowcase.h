#pragma once
// The animation sample: a walking-rig character cycling through its animations, an aiming-rig
// character that walks with WASD, aims at the pointer, fires with the primary button, reloads with R
// and changes weapons with 1-3, a row of the melee sets (two-handed sword, sword, shield, sword and
// shield) turning through their views, and a row of characters walking in place in the eight
// directions. Every rig carries a world-text label naming what it plays.

#include <vector>

#include "engine/render/WorldText.h"
#include "engine/scene/Component.h"
#include "game/animation/UnitAnimType.h"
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
    // A rig of the melee row and the animation type it shows.
    struct TypeRig {
        Character_Base* rig = nullptr;
        Engine::WorldText* label = nullptr;
        std::shared_ptr<V_AnimationSystem::UnitAnimType> type;
        const char* name = "";
    };

    void StepWalkerShow();
    void StepGunman();
    void StepTypeRow();

    Character_Base* walker = nullptr;
    Engine::WorldText* walkerLabel = nullptr;
    CharacterAim_Base* gunman = nullptr;
    Engine::WorldText* gunmanLabel = nullptr;
    std::vector<Character_Base*> row;
    std::vector<TypeRig> typeRow;
    float actTimer = 0.0f;
    int act = 0;
    int view = 0;
    float showTime = 0.0f;
};
