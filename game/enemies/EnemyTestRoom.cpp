/*
 * Runs a test arena that sends enemy waves one after another. OnStart builds the pathfinding grid
 * the enemies walk on; OnUpdate waits until the current wave is dead, counts down a pause and
 * calls StartWave. The room owns the grid and holds its enemies only through Refs, so an enemy may
 * vanish without the room being told.
 */
#include "game/enemies/EnemyTestRoom.h"

#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "game/assets/GameAssets.h"
#include "game/pathfinding/GridPathfinding.h"

namespace {
struct Wave {
    const char* caption;
    std::vector<Enemy::EnemyType> kinds;
};
// The table is built on the first call and shared afterwards, so the reference StartWave takes
// into it stays valid.
const std::vector<Wave>& Waves() {
    static const std::vector<Wave> waves = {
        {"Wave 1: a gunman - watch the aim lines", {Enemy::EnemyType::Minion}},
        {"Wave 2: an archer - break its line of sight", {Enemy::EnemyType::Archer}},
        {"Wave 3: a charger - roll aside", {Enemy::EnemyType::Charger}},
        {"All together", {Enemy::EnemyType::Minion, Enemy::EnemyType::Archer, Enemy::EnemyType::Charger}},
    };
    return waves;
}
}  // namespace

void EnemyTestRoom::Register() {
    Engine::ComponentRegistry::Register<EnemyTestRoom>()
        .Field("gridLowerLeft", &EnemyTestRoom::gridLowerLeft)
        .Field("gridUpperRight", &EnemyTestRoom::gridUpperRight)
        .Field("spawnPoints", &EnemyTestRoom::spawnPoints)
        .Field("waveText", &EnemyTestRoom::waveText);
}

void EnemyTestRoom::OnCreate() { wave.reserve(8); }

void EnemyTestRoom::OnStart() {
    // The walls exist by now (the tile map builds its colliders at creation).
    grid = std::make_unique<GridPathfindingSystem::GridPathfinding>(gridLowerLeft, gridUpperRight, NODE_SIZE);
    grid->RaycastWalkable(1 << (GameAssets::i()->wallLayer & 31));
    // A short delay before the first wave; later waves use WAVE_PAUSE.
    pause = 0.5f;
}

void EnemyTestRoom::OnDestroy() {
    // The grid's destructor clears GridPathfinding::instance when it is this grid.
    grid.reset();
}

// An empty wave counts as not alive, which is how the first wave gets started by the same path as
// the rest.
bool EnemyTestRoom::WaveAlive() const {
    for (const Engine::Ref<Enemy>& ref : wave)
        if (const Enemy* enemy = ref.Get(); enemy != nullptr && !enemy->IsDead()) return true;
    return false;
}

void EnemyTestRoom::OnUpdate() {
    if (!wavesEnabled || WaveAlive()) return;
    // The pause runs only while no wave enemy lives and waves are enabled, so it measures time
    // since the last kill, not since the spawn.
    pause -= Engine::Time::DeltaTime();
    if (pause <= 0.0f) StartWave();
}

void EnemyTestRoom::StartWave() {
    // With the four waves above, index 2 moves on to 3, and 3 stays at 3.
    const std::vector<Wave>& waves = Waves();
    // After the first round the last wave repeats.
    waveIndex = waveIndex + 1 < static_cast<int>(waves.size()) ? waveIndex + 1 : static_cast<int>(waves.size()) - 1;
    const Wave& next = waves[static_cast<std::size_t>(waveIndex)];
    wave.clear();
    Engine::SceneObject* points = spawnPoints.Get();
    const int pointCount = points != nullptr ? points->GetTransform().ChildCount() : 0;
    for (std::size_t i = 0; i < next.kinds.size(); ++i) {
        // Spawn points are shared out in turn: three kinds on two points use children 0, 1 and 0.
        // Without points the room's own position serves.
        Engine::Vector3 at = pointCount > 0 ? points->GetTransform().GetChild(static_cast<int>(i) % pointCount)->Position()
                                            : GetTransform().Position();
        if (Enemy* enemy = Enemy::Create(at, next.kinds[i])) wave.push_back(enemy);
    }
    if (Engine::Text* text = waveText.Get()) text->text = next.caption;
    pause = WAVE_PAUSE;
}

void EnemyTestRoom::WriteReport(nlohmann::json& out) const {
    out["wave"] = waveIndex;
    // Counts the shared enemy list, not this room's wave, and without the dead check that
    // WaveAlive makes.
    out["liveEnemies"] = Enemy::enemyList->size();
}
