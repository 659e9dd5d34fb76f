#pragma once
// The "EnemyTestRoom" sample: lays the walkability grid over the room (the level bootstrap's job in
// the full game) and sends the enemy kinds at the player one at a time (minion, archer, charger),
// then all together, again and again; the next wave comes a moment after the last one fell.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/enemies/Enemy.h"

namespace GridPathfindingSystem {
class GridPathfinding;
}

namespace Engine {
class Text;
}

class EnemyTestRoom : public Engine::Component {
    ROLLFIRE_COMPONENT(EnemyTestRoom)
public:
    static constexpr float NODE_SIZE = 5.0f;
    static constexpr float WAVE_PAUSE = 2.0f;

    static void Register();
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void WriteReport(nlohmann::json& out) const override;

    // Tests set up their own fights: no more waves from now on.
    void StopWaves() { wavesEnabled = false; }
    int GetWaveIndex() const { return waveIndex; }
    GridPathfindingSystem::GridPathfinding* GetGrid() const { return grid.get(); }

    // Scene data: the grid's rectangle, where waves appear, the wave caption.
    Engine::Vector3 gridLowerLeft;
    Engine::Vector3 gridUpperRight;
    Engine::Ref<Engine::SceneObject> spawnPoints;
    Engine::Ref<Engine::Text> waveText;

private:
    void StartWave();
    bool WaveAlive() const;

    std::unique_ptr<GridPathfindingSystem::GridPathfinding> grid;
    std::vector<Engine::Ref<Enemy>> wave;
    bool wavesEnabled = true;
    int waveIndex = -1;
    float pause = 0.0f;
};
