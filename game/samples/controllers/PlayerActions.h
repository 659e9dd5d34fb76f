#pragma once
// The top-down sample hero's actions (see SampleAction): a dash roll, punches and two-handed sword
// swings on the walking rig whose "HIT" triggers strike the training dummies, and a grappling hook.

#include <memory>
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"
#include "game/samples/controllers/SampleAction.h"

class AnimatedWalker;
class Character_Base;

namespace Engine {
class SceneObject;
}

namespace Samples {

// Space rolls the hero along the aim at DASH_SPEED for DASH_SECONDS, then it may roll again after
// COOLDOWN_SECONDS.
class PlayerDashRoll : public Engine::Component, public SampleAction {
    ROLLFIRE_COMPONENT(PlayerDashRoll)
public:
    static constexpr float DASH_SPEED = 140.0f;
    static constexpr float DASH_SECONDS = 0.3f;
    static constexpr float COOLDOWN_SECONDS = 0.2f;

    void OnCreate() override;
    void OnUpdate() override;
    void WriteReport(nlohmann::json& out) const override;

    const char* ActionName() const override { return "Dash roll"; }
    const char* Description() const override { return "Space rolls the hero forward fast; a click rolls toward the pointer."; }
    void Act(Engine::Vector3 aim) override;
    bool Busy() const override { return rolling > 0.0f; }
    bool DrivesVelocity(Engine::Vector2& velocity) const override;
    int Rolls() const { return rolls; }

    static void Register();

private:
    Character_Base* rig = nullptr;
    Engine::Vector3 direction;
    float rolling = 0.0f;
    float cooldown = 0.0f;
    int rolls = 0;
};

// Plays the rig's quick punch toward the aim; at its "HIT" trigger the dummies around the right
// hand take PUNCH_DAMAGE.
class PlayerPunch : public Engine::Component, public SampleAction {
    ROLLFIRE_COMPONENT(Samples::PlayerPunch)  // qualified: the game's player has a PlayerPunch of its own
public:
    static constexpr int PUNCH_DAMAGE = 1;
    static constexpr float PUNCH_RADIUS = 4.0f;

    void OnCreate() override;
    void OnDisable() override { punching = false; }
    void WriteReport(nlohmann::json& out) const override;

    const char* ActionName() const override { return "Punch"; }
    const char* Description() const override { return "Space or a click punches; the fist's HIT moment strikes the dummy it meets."; }
    void Act(Engine::Vector3 aim) override;
    bool Busy() const override { return punching; }
    int Punches() const { return punches; }
    int Hits() const { return hits; }

    static void Register();

private:
    Character_Base* rig = nullptr;
    bool punching = false;
    int punches = 0;
    int hits = 0;
};

// Carries a two-handed sword on the back (its own idle and walk) and swings it toward the aim,
// alternating the two swing animations; at each swing's "HIT" trigger the dummies in front within
// SWORD_RADIUS take SWORD_DAMAGE.
class PlayerSword : public Engine::Component, public SampleAction {
    ROLLFIRE_COMPONENT(Samples::PlayerSword)  // qualified, as above
public:
    static constexpr int SWORD_DAMAGE = 2;
    static constexpr float SWORD_RADIUS = 6.0f;
    static constexpr float SWORD_REACH = 6.0f;  // from the hero to the centre of the struck circle

    PlayerSword();
    ~PlayerSword() override;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void WriteReport(nlohmann::json& out) const override;

    const char* ActionName() const override { return "Sword"; }
    const char* Description() const override { return "Space or a click swings the two-handed sword, two swings in turn."; }
    void Act(Engine::Vector3 aim) override;
    bool Busy() const override { return swinging; }
    AnimatedWalker* Walker() override { return walker.get(); }
    int Swings() const { return swings; }
    int Hits() const { return hits; }

    static void Register();

private:
    Character_Base* rig = nullptr;
    std::unique_ptr<AnimatedWalker> walker;
    bool swinging = false;
    int swings = 0;
    int hits = 0;
};

// A grappling hook: the top-down stand-in for a first-person hookshot. A shot flies along the aim
// at HOOK_SPEED up to MAX_RANGE; when it meets a wall it latches there and pulls the hero at
// PULL_SPEED until STOP_DISTANCE short of it; a miss reels back in. A rope joins hero and hook.
class PlayerGrapplingHook : public Engine::Component, public SampleAction {
    ROLLFIRE_COMPONENT(PlayerGrapplingHook)
public:
    static constexpr float MAX_RANGE = 150.0f;
    static constexpr float HOOK_SPEED = 320.0f;
    static constexpr float PULL_SPEED = 130.0f;
    static constexpr float STOP_DISTANCE = 6.0f;
    static constexpr float MAX_PULL_SECONDS = 2.0f;  // a pull blocked on the way gives up

    enum class State { Idle, Flying, Pulling, Reeling };

    void OnCreate() override;
    void OnUpdate() override;
    void OnDisable() override;
    void WriteReport(nlohmann::json& out) const override;

    const char* ActionName() const override { return "Hook"; }
    const char* Description() const override {
        return "Grappling hook (the top-down take on a first-person hookshot): a click or Space shoots it; it pulls you to the wall it hits.";
    }
    void Act(Engine::Vector3 aim) override;
    bool Busy() const override { return state != State::Idle; }
    bool DrivesVelocity(Engine::Vector2& velocity) const override;
    State GetState() const { return state; }
    int Shots() const { return shots; }
    int Latches() const { return latches; }
    int Pulls() const { return pulls; }
    // The hook's head in the world; shown only while a shot is out.
    Engine::SceneObject* HookHead() const { return hook; }

    static void Register();

private:
    void ShowRope();
    void Finish();

    Engine::SceneObject* hook = nullptr;
    Engine::SceneObject* rope = nullptr;
    State state = State::Idle;
    Engine::Vector3 direction;
    Engine::Vector3 target;      // where the hook latches, or the end of its range
    Engine::Vector3 hookAt;      // the hook's head now
    bool willLatch = false;
    float pullTime = 0.0f;
    int shots = 0;
    int latches = 0;
    int pulls = 0;
};

}  // namespace Samples
