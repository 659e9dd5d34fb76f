// A frame of the "PlayerTestRoom" scene, headless, with the player holding the rifle's trigger
// down the open lane: shots every 0.09 s (flash, tracer, casing, sounds, camera shake) and a reload
// after every 25, the camera following, the HUD updating. CPU time per frame (median) and heap
// allocations per frame over the timed frames, after a warm-up that has fired and reloaded once.
// Then the same allocation count with the shotgun and the pistol, clicked as fast as they fire.

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/support/Figures.h"
#include "bench/support/HeadlessGame.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "game/player/Player.h"
#include "tests/support/AllocationCounter.h"

using Clock = std::chrono::steady_clock;

namespace {

// Two magazines and their reloads before timing, then ten seconds of play.
constexpr int WARM_UP_FRAMES = 240;
constexpr int TIMED_FRAMES = 600;

// A click every other frame (pressed, released), warm-up first; allocations per timed frame.
double ClickingAllocations(Engine::Runtime& runtime) {
    auto click = [&runtime](int frame) {
        Engine::Input::SetPointerButton(0, frame % 2 == 0);
        Bench::Frame(runtime);
    };
    for (int i = 0; i < WARM_UP_FRAMES; ++i) click(i);
    AllocationCounter::Scope allocations;
    for (int i = 0; i < TIMED_FRAMES; ++i) click(i);
    return static_cast<double>(allocations.Allocations()) / TIMED_FRAMES;
}

}  // namespace

int main() {
    if (!Bench::Wanted("bench_player", {"player_room_rifle_us_per_frame", "player_room_allocs_per_frame",
                                        "player_room_shotgun_allocs_per_frame", "player_room_pistol_allocs_per_frame"}))
        return 0;
    Engine::Runtime runtime;
    if (!Bench::StartHeadlessGame(runtime)) return 1;
    std::string error;
    if (!Engine::SceneManager::LoadSceneNow("PlayerTestRoom", error)) {
        Engine::Log::Error("bench_player: " + error);
        return 1;
    }
    Bench::Frame(runtime);
    Bench::Frame(runtime);
    Player* player = Player::Instance();
    if (player == nullptr) return 1;
    player->SetCanUseRifle();
    Engine::Vector3 at = player->GetPosition();
    Engine::Vector3 screen = Engine::Camera::Main()->WorldToScreenPoint({at.x + 80, at.y, 0});
    Engine::Input::SetPointerPosition({screen.x, screen.y});
    Engine::Input::SetPointerButton(0, true);
    for (int i = 0; i < WARM_UP_FRAMES; ++i) Bench::Frame(runtime);

    std::vector<double> samples;
    samples.reserve(TIMED_FRAMES);
    AllocationCounter::Scope allocations;
    for (int i = 0; i < TIMED_FRAMES; ++i) {
        auto start = Clock::now();
        Bench::Frame(runtime);
        samples.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    double allocs = static_cast<double>(allocations.Allocations()) / TIMED_FRAMES;
    Bench::RecordFigure("player_room_rifle_us_per_frame", Bench::Median(samples), "us");
    Bench::RecordFigure("player_room_allocs_per_frame", allocs, "allocations");

    player->SetCanUseShotgun();
    Bench::RecordFigure("player_room_shotgun_allocs_per_frame", ClickingAllocations(runtime), "allocations");
    player->weaponPistolP();
    Bench::RecordFigure("player_room_pistol_allocs_per_frame", ClickingAllocations(runtime), "allocations");
    return 0;
}
