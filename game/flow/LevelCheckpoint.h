#pragma once
// The level's checkpoints: whenever a door opens or a battle is won (a boss battle too) the level's
// progress is stored as the run's checkpoint; a level started through the main menu's "Continue"
// takes it up again on its first frame. Restarting or finishing the level clears it. Goes on the
// level's bootstrap object; the scene's LevelMap names the map the checkpoint belongs to.

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/flow/Checkpoint.h"

class BattleSystem;
class BossBattle;
class DoorAnims;

class LevelCheckpoint : public Engine::Component {
    ROLLFIRE_COMPONENT(LevelCheckpoint)
public:
    // After the bootstrap (GameHandler_Setup, 100): the player has its weapon when this runs.
    static constexpr int EXECUTION_ORDER = 110;
    int ExecutionOrder() const override { return EXECUTION_ORDER; }

    void OnStart() override;
    void OnUpdate() override;
    void WriteReport(nlohmann::json& out) const override;

    // The level's progress now.
    Checkpoint::Record Capture() const;
    // Puts the level into the state of `record`; false (logged, nothing changed) when it names
    // objects this level does not have.
    bool Apply(const Checkpoint::Record& record);
    int SavedCount() const { return savedCount; }
    bool Resumed() const { return resumed; }

private:
    struct Tracked {
        std::string path;
        Engine::Ref<Engine::SceneObject> object;
        bool enemy;
    };
    template <typename T>
    struct Watched {
        std::string path;
        Engine::Ref<T> component;
        bool last = false;
    };

    void Collect();
    bool IsGone(const Tracked& tracked) const;
    bool ProgressMade();
    void Save();

    std::string map;
    std::string mapVersion;
    std::vector<Tracked> tracked;
    std::vector<Watched<DoorAnims>> doors;
    std::vector<Watched<BattleSystem>> battles;
    std::vector<Watched<BossBattle>> bosses;
    bool started = false;
    bool finished = false;
    bool resumed = false;
    int savedCount = 0;
};
