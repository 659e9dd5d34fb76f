#pragma once
// The dodge roll: on the roll action (Space, pad "a"; or rolPlayer() from an on-screen button) a short, fast, decelerating
// roll in the last direction walked, with walking switched off; the speed decays by
// (1 − 5 × frame time) each frame and the roll ends below a fifth of its start.

#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"

class PlayerMain;

class PlayerDodgeRoll : public Engine::Component {
    ROLLFIRE_COMPONENT(PlayerDodgeRoll)
public:
    enum class State { Normal = 0, Rolling = 1 };

    static constexpr float ROLL_SPEED = 250.0f;
    static constexpr float ROLL_DECAY = 5.0f;
    static constexpr float ROLL_END_SPEED = 50.0f;

    void OnCreate() override;
    void OnUpdate() override;
    void OnFixedUpdate() override;

    // Starts a roll now (restarts a running one).
    void rolPlayer();
    State GetState() const { return state; }
    float GetRollSpeed() const { return rollSpeed; }
    Engine::Vector3 GetRollDir() const { return rollDir; }

private:
    PlayerMain* playerMain = nullptr;
    State state = State::Normal;
    Engine::Vector3 rollDir;
    float rollSpeed = 0.0f;
};
