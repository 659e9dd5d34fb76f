#pragma once
// A bot that plays "GameScene" from the main menu as a player would, through the real input path
// only: it presses the menu's play button and the controls overlay's "continueBtn" with the
// pointer, walks routes of the level's own grid to the level's goals with the joystick, shoots the
// closest live target in sight with the best weapon it holds, reloads, dodges a turret's red aim and
// chargers; fallen under the challenge setting, it presses the defeat overlay's restart and plays
// the level again. It reads the world to decide and never writes it; its input is the events of an input
// script, so a recording of the run replays it exactly.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/autoplay/LevelGoals.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/input/InputScript.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Runtime.h"

class Player;

namespace Autoplay {

class Bot {
public:
    // Takes each input event applied (frame, compact JSON), in the order applied.
    using EventTaker = std::function<void(long frame, const std::string& eventJson)>;

    explicit Bot(Engine::Runtime& runtime) : runtime(runtime) {}

    // Decides frame `frame`'s input from what the world shows now and applies it (called after the
    // frame's input was cleared, before the frame runs).
    void Frame(long frame, const EventTaker& take);

    // The goal star has been reached.
    bool Finished() const;
    // A level the bot cannot play (an object its goals need is missing): logged once as an error.
    bool Failed() const { return failed; }
    // Goals done in the level being played.
    size_t GoalsDone() const { return goalIndex; }
    // The goal being worked on and the player's state, for a message.
    std::string Where() const;
    // Dodge rolls started against a turret's red aim or a charger.
    int Dodges() const { return dodges; }

private:
    void MenuFrame();
    void LevelFrame();
    void PressButton(const std::string& objectName);
    void Decide();
    void Steer(Engine::Vector3 target);
    void ChooseWeapon();
    // Points at the target (when `inSight`) and fires, or reloads.
    void AimAndFire(bool inSight, Engine::Vector3 target);
    void Dodge();
    // Puts the pointer on the target, or short of it on its line where no button covers it; false
    // when every such point is covered.
    bool PointTowards(Engine::Vector3 from, Engine::Vector3 target);

    // This frame's events, applied together at the end of Frame.
    void Joystick(Engine::Vector2 value);
    void Pointer(Engine::Vector2 screen);
    void Button(bool down);
    void TapKey(const char* name);
    void FlushJoystick();
    void Emit(const std::string& eventJson);

    Engine::Runtime& runtime;
    long frame = 0;
    std::vector<std::string> pending;
    std::vector<std::string> keysDown;  // tapped last frame: released this frame
    std::optional<Engine::Vector2> joystick;       // as last sent
    std::optional<Engine::Vector2> frameJoystick;  // as set this frame
    std::optional<Engine::Vector2> pointer;
    bool buttonDown = false;
    long releaseButtonAt = -1;
    float nextPressTime = 0.0f;  // real time: the menu and the paused level run at time scale 0
    Engine::InputScript live;

    Engine::Ref<Player> player;
    bool failed = false;
    std::vector<Goal> goals;
    std::vector<Milestone> unusedMilestones;
    size_t goalIndex = 0;

    std::vector<Engine::Vector3> route;
    size_t routeIndex = 0;
    Engine::Vector3 routeTarget;
    float nextPlanTime = 0.0f;
    Engine::Vector3 progressFrom;
    float progressCheckTime = 0.0f;
    float sidestepUntil = 0.0f;
    float sidestepSign = 1.0f;
    float nearGoalSince = 0.0f;
    float backOffUntil = 0.0f;
    bool firePressed = false;
    bool turretWasRed = false;
    bool chargerWasClose = false;
    int dodges = 0;
};

}  // namespace Autoplay
