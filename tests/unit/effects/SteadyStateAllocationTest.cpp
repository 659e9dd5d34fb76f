/*
 * Checks that particles, blood drops and a shoot flash in motion allocate nothing while frames
 * run. The test spawns the handler objects, gives each kind a hundred items, lets a few frames
 * pass, then counts allocations over thirty more.
 */
#include <gtest/gtest.h>

#include "game/effects/BloodParticleSystemHandler.h"
#include "game/effects/Blood_Handler.h"
#include "game/effects/DirtParticleSystemHandler.h"
#include "game/effects/ShellParticleSystemHandler.h"
#include "game/effects/Shoot_Flash.h"
#include "tests/support/AllocationCounter.h"
#include "tests/unit/effects/EffectsFixture.h"

namespace {

using SteadyState = EffectsTest::EffectsFixture;

TEST_F(SteadyState, MovingParticlesAndDropsAllocateNothingPerFrame) {
    for (const char* name : {"BloodParticleSystem", "ShellParticleSystem", "DirtParticleSystem", "Mesh_Top", "Mesh_Blood"})
        Spawn(name);
    Wall({0, 60}, {200, 10});
    for (int i = 0; i < 100; ++i) {
        // Spreads the items on a grid of 20 columns and 5 rows, 5 units apart: i = 47 lands at
        // (35, 10).
        Engine::Vector3 at{static_cast<float>(i % 20) * 5.0f, static_cast<float>(i / 20) * 5.0f, 0};
        BloodParticleSystemHandler::Instance->SpawnBlood(at, {0, 1, 0});
        ShellParticleSystemHandler::Instance->SpawnShell(at, {1, 0, 0});
        DirtParticleSystemHandler::Instance->SpawnDirt(at, {-1, 0, 0});
        Blood_Handler::SpawnBlood(at, {0, -1, 0});
    }
    Shoot_Flash::AddFlash({0, 0, 0});
    // Allocations made by spawning or by the first five frames stay outside the count, which
    // starts below.
    Frames(5);
    AllocationCounter::Scope allocations;
    Frames(30);
    EXPECT_EQ(allocations.Allocations(), 0u);
    EXPECT_FALSE(BloodParticleSystemHandler::Instance->SingleList().empty()) << "still moving while counted";
    EXPECT_FALSE(Blood_Handler::InstanceList().empty());
}

}  // namespace
