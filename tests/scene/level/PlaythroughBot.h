#pragma once
// A small bot that plays "GameScene" as a player would, through the real input path only (the
// on-screen joystick, the pointer at world points through the main camera, the primary button and
// keys): it walks routes of the level's own grid to a list of goals, shoots the closest live target
// in sight with the best weapon it holds, reloads, dodges a turret's red aim, and records when each
// milestone of the level is first seen and the damage taken in each stretch.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Vector3.h"
#include "tests/support/GameSession.h"

class PlaythroughBot {
public:
    static constexpr float DT = 1.0f / 60.0f;

    // Where the bot heads and when it counts as reached; `hunt` keeps it hunting the targets around it.
    struct Goal {
        std::string name;
        std::function<Engine::Vector3()> where;
        std::function<bool()> done;
        bool hunt = false;
    };
    // A state of the level a player passes once; `seenAt` is the game time it was first true.
    struct Milestone {
        std::string name;
        std::function<bool()> reached;
        float seenAt = -1.0f;
        int damageBefore = 0;  // damage taken from the previous milestone up to this one
    };

    explicit PlaythroughBot(TestSupport::GameSession& session) : session(session) {}

    void AddGoal(Goal goal) { goals.push_back(std::move(goal)); }
    void AddMilestone(std::string name, std::function<bool()> reached);

    // Plays frames until every goal is done or `budgetSeconds` of game time have passed; true when
    // all goals were done.
    bool Play(float budgetSeconds);

    const std::vector<Milestone>& Milestones() const { return milestones; }
    // The goal being worked on and the player's place, for a failure message.
    std::string Where() const;
    long FramesRun() const { return framesRun; }
    // Dodge rolls started against a turret's red aim.
    int Dodges() const { return dodges; }

private:
    void Frame();
    void Decide();
    void Steer(Engine::Vector3 target);
    void ChooseWeapon();
    // Points at the target (when `inSight`) and fires, or reloads.
    void AimAndFire(bool inSight, Engine::Vector3 target);
    void Dodge();
    // Puts the pointer on the target, or short of it on its line where no button covers it; false
    // when every such point is covered.
    bool PointTowards(Engine::Vector3 from, Engine::Vector3 target) const;
    void Observe();
    // The closest live target (enemy or shield transformer) within reach with a clear line.
    bool FindTarget(Engine::Vector3 from, Engine::Vector3& at) const;
    // The live target closest to `from` (a hunt goal) within the hunt range, shield transformers
    // before enemies, to walk to when none is in sight.
    bool FindHuntTarget(Engine::Vector3 from, Engine::Vector3& at) const;

    TestSupport::GameSession& session;
    std::vector<Goal> goals;
    std::vector<Milestone> milestones;
    size_t goalIndex = 0;
    long framesRun = 0;
    int dodges = 0;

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
    int lastHealth = -1;
    int damageSinceMilestone = 0;
};
