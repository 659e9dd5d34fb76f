// A frame of a level-sized arena, headless: the enemy test room's objects on a floor of 120 × 60
// tiles (1200 × 600 units, a grid of 240 × 120 nodes) with blocks of wall every twelve tiles, the
// player in the middle holding the rifle's trigger, and 50 enemies of mixed kinds (gunmen, archers,
// chargers, in turn) around it, hunting it over the grid: aiming, shooting, throwing, charging and
// re-planning routes. Nobody dies (the player is healed and the enemies' health is out of reach), so
// the fight stays the same. CPU time per frame (median) and heap allocations per frame over the
// timed frames, after a warm-up in which every enemy has engaged.

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "bench/support/Figures.h"
#include "bench/support/HeadlessGame.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyMain.h"
#include "game/enemies/EnemyTestRoom.h"
#include "game/player/Player.h"
#include "tests/support/AllocationCounter.h"

using Clock = std::chrono::steady_clock;
using nlohmann::json;

namespace {

constexpr int ENEMIES = 50;
constexpr int COLUMNS = 120;
constexpr int ROWS = 60;
constexpr float TILE = 10.0f;
constexpr int WARM_UP_FRAMES = 300;
constexpr int TIMED_FRAMES = 600;

// Border walls and 2 × 2 blocks every twelve tiles, the centre kept free for the player.
bool IsWall(int column, int row) {
    if (column == 0 || row == 0 || column == COLUMNS - 1 || row == ROWS - 1) return true;
    const bool centre = std::abs(column - COLUMNS / 2) < 4 && std::abs(row - ROWS / 2) < 4;
    return !centre && column % 12 >= 5 && column % 12 <= 6 && row % 12 >= 5 && row % 12 <= 6;
}

// The enemy test room with its room replaced by the arena; no waves, no turret.
std::string ArenaScene() {
    std::ifstream in(Bench::ContentDir() + "/scenes/EnemyTestRoom.json");
    std::stringstream text;
    text << in.rdbuf();
    json scene = json::parse(text.str());
    json objects = json::array();
    for (json& object : scene["objects"]) {
        const std::string name = object.value("name", object.value("template", std::string()));
        if (name == "Turret") continue;
        if (name == "Room") {
            object["position"] = {-COLUMNS * TILE / 2, -ROWS * TILE / 2, 0};
            json rows = json::array();
            for (int row = ROWS - 1; row >= 0; --row) {
                std::string line;
                for (int column = 0; column < COLUMNS; ++column) line += IsWall(column, row) ? '#' : '.';
                rows.push_back(line);
            }
            object["components"][0]["rows"] = rows;
        }
        if (name == "EnemyTestRoom") {
            object["components"][0]["gridLowerLeft"] = {-COLUMNS * TILE / 2, -ROWS * TILE / 2};
            object["components"][0]["gridUpperRight"] = {COLUMNS * TILE / 2, ROWS * TILE / 2};
        }
        if (object.value("template", std::string()) == "Player") object["position"] = {0, 0, 0};
        objects.push_back(object);
    }
    scene["objects"] = objects;
    const std::string path = "/tmp/rollfire-bench-enemies-arena.json";
    std::ofstream(path) << scene.dump();
    return path;
}

}  // namespace

int main() {
    if (!Bench::Wanted("bench_enemies", {"enemies_50_us_per_frame", "enemies_allocs_per_frame"})) return 0;
    Engine::Runtime runtime;
    if (!Bench::StartHeadlessGame(runtime)) return 1;
    std::string error;
    if (!Engine::SceneManager::LoadSceneFileNow(ArenaScene(), error)) {
        Engine::Log::Error("bench_enemies: " + error);
        return 1;
    }
    Engine::SceneObject::Find("/EnemyTestRoom")->GetComponent<EnemyTestRoom>()->StopWaves();
    Bench::Frame(runtime);
    Bench::Frame(runtime);
    Player* player = Player::Instance();
    if (player == nullptr) return 1;

    // A ring of enemies 40 to 140 units out, on free floor.
    std::vector<Engine::Ref<Enemy>> enemies;
    const Enemy::EnemyType kinds[] = {Enemy::EnemyType::Minion, Enemy::EnemyType::Archer, Enemy::EnemyType::Charger};
    for (int i = 0; i < ENEMIES; ++i) {
        const float angle = 6.2831853f * static_cast<float>(i) / ENEMIES;
        const float radius = 40.0f + 100.0f * static_cast<float>(i % 5) / 4.0f;
        const Engine::Vector3 at{radius * std::cos(angle), radius * std::sin(angle), 0};
        enemies.push_back(Enemy::Create(at, kinds[i % 3]));
    }
    Bench::Frame(runtime);
    for (const Engine::Ref<Enemy>& enemy : enemies)
        if (enemy) enemy->GetEnemyMain()->GetHealthSystem().SetHealthMax(1000000, true);

    player->SetCanUseRifle();
    player->SetWeapon(player->GetWeaponRifle());
    Engine::Vector3 screen = Engine::Camera::Main()->WorldToScreenPoint({80, 0, 0});
    Engine::Input::SetPointerPosition({screen.x, screen.y});
    Engine::Input::SetPointerButton(0, true);
    for (int i = 0; i < WARM_UP_FRAMES; ++i) {
        player->GetHealthSystem().Heal(Player::HEALTH_MAX);
        Bench::Frame(runtime);
    }

    std::vector<double> samples;
    samples.reserve(TIMED_FRAMES);
    std::uint64_t allocations = 0;
    for (int i = 0; i < TIMED_FRAMES; ++i) {
        player->GetHealthSystem().Heal(Player::HEALTH_MAX);
        const std::uint64_t before = AllocationCounter::Count();
        auto start = Clock::now();
        Bench::Frame(runtime);
        samples.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        allocations += AllocationCounter::Count() - before;
    }
    int alive = 0;
    for (const Engine::Ref<Enemy>& enemy : enemies) alive += enemy && !enemy->IsDead() ? 1 : 0;
    if (alive != ENEMIES) {
        Engine::Log::Error("bench_enemies: only " + std::to_string(alive) + " enemies were left");
        return 1;
    }
    Bench::RecordFigure("enemies_50_us_per_frame", Bench::Median(samples), "us");
    Bench::RecordFigure("enemies_allocs_per_frame", static_cast<double>(allocations) / TIMED_FRAMES, "allocations");
    return 0;
}
