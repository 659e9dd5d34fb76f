// While the player fires, a steady-state frame allocates nothing: shots, tracers, flashes, shells,
// sounds, the camera shake and the rig's shot and reload animations all reuse what the first
// magazine made.

#include "tests/scene/player/PlayerRoomFixture.h"
#include "tests/support/AllocationCounter.h"

namespace {

constexpr int WARM_UP_FRAMES = 360;  // a magazine and its reload for every weapon
constexpr int COUNTED_FRAMES = 420;  // at least one more reload for every weapon

struct FiringCase {
    const char* weapon;
    void (*take)(Player& player);
    bool clicks;  // semi-automatic: pressed every other frame instead of held
};

// The pointer to the right of the player and the button held, or clicked every other frame.
std::string FiringScript(bool clicks, int frames) {
    std::string events = R"({"events": [{"frame": 0, "pointerWorld": [20.0, 0.0]})";
    for (int frame = 1; frame < frames; ++frame) {
        if (!clicks && frame > 1) break;
        events += R"(, {"frame": )" + std::to_string(frame) + R"(, "button": 0, "down": )" +
                  (frame % 2 == 1 ? "true" : "false") + "}";
    }
    return events + "]}";
}

TEST_F(PlayerRoom, FiringAllocatesNothingPerFrameInSteadyState) {
    const FiringCase cases[] = {
        {"rifle", [](Player& p) { p.SetCanUseRifle(); }, false},
        {"shotgun", [](Player& p) { p.SetCanUseShotgun(); }, true},
        {"pistol", [](Player& p) { p.weaponPistolP(); }, true},
    };
    shots.reserve(2000);
    for (const FiringCase& c : cases) {
        SCOPED_TRACE(c.weapon);
        c.take(P());
        Script(FiringScript(c.clicks, WARM_UP_FRAMES + COUNTED_FRAMES));
        Run(WARM_UP_FRAMES);
        std::size_t shotsBefore = shots.size();
        int reloads = 0;
        bool wasReloading = Aim().GetState() == PlayerAim::State::Reloading;
        AllocationCounter::Scope allocations;
        for (int i = 0; i < COUNTED_FRAMES; ++i) {
            Run(1);
            bool reloading = Aim().GetState() == PlayerAim::State::Reloading;
            reloads += reloading && !wasReloading ? 1 : 0;
            wasReloading = reloading;
        }
        EXPECT_EQ(allocations.Allocations(), 0u);
        EXPECT_GT(shots.size() - shotsBefore, 10u) << "fired while counted";
        EXPECT_GE(reloads, 1) << "reloaded while counted";
    }
}

}  // namespace
