/*
 * Drives the blood, shell, dirt and footprint handlers and checks both their moving particles and
 * the quads they leave behind. Blood, shell and dirt particles are records in a handler's
 * SingleList; each frame moves them, updates their quads in the MeshParticleSystem and removes the
 * finished ones. A stopped blood drop or shell keeps its quad, while a finished dirt puff
 * collapses it. Tests therefore run frames until the list is empty and then read the resting place
 * from the vertices.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/effects/BloodParticleSystemHandler.h"
#include "game/effects/DirtParticleSystemHandler.h"
#include "game/effects/FootprintParticleSystemHandler.h"
#include "game/effects/ShellParticleSystemHandler.h"
#include "engine/scene/World.h"
#include "game/kit/UtilsClass.h"
#include "tests/unit/effects/EffectsFixture.h"

using Engine::Vector3;
using Quillfen::Utils::UtilsClass;

namespace {

class ParticleHandlers : public EffectsTest::EffectsFixture {
protected:
    // The handler becomes Instance during Spawn, so no frame has to run first. Callers assert the
    // result because a failed spawn leaves no instance.
    BloodParticleSystemHandler* Blood() {
        Spawn("BloodParticleSystem");
        return BloodParticleSystemHandler::Instance.Get();
    }
};

TEST_F(ParticleHandlers, EachHandlerIsTheInstanceOfItsOwnSystem) {
    Engine::SceneObject* blood = Spawn("BloodParticleSystem");
    Spawn("ShellParticleSystem");
    Spawn("DirtParticleSystem");
    Spawn("FootprintParticleSystem");
    ASSERT_TRUE(BloodParticleSystemHandler::Instance);
    EXPECT_EQ(&BloodParticleSystemHandler::Instance->Owner(), blood);
    // Each layer is one bit of the mask, and bit 10 is the WALL_LAYER that the fixture's Wall
    // uses.
    EXPECT_EQ(BloodParticleSystemHandler::Instance->hitLayerMask, (1 << 10) | (1 << 15)) << "Wall and Door";
    EXPECT_EQ(ShellParticleSystemHandler::Instance->hitLayerMask, (1 << 10) | (1 << 15));
    EXPECT_TRUE(DirtParticleSystemHandler::Instance);
    FootprintParticleSystemHandler* footprints = FootprintParticleSystemHandler::Instance.Get();
    ASSERT_NE(footprints, nullptr);
    EXPECT_NE(footprints->GetMeshParticleSystem(), nullptr);
    EXPECT_EQ(footprints->GetMeshParticleSystem(), footprints->Owner().GetComponent<MeshParticleSystem>());
}

TEST_F(ParticleHandlers, SpawnBloodAddsThreeDropsSpreadAroundTheDirection) {
    BloodParticleSystemHandler* handler = Blood();
    ASSERT_NE(handler, nullptr);
    handler->SpawnBlood({4, 5, 0}, {0, 1, 0});
    ASSERT_EQ(handler->SingleList().size(), 3u);
    for (const auto& drop : handler->SingleList()) {
        float angle = UtilsClass::GetAngleFromVectorFloat(drop.direction);
        // The direction points straight up, which is 90 degrees, so a spread of 15 to either side
        // gives 75 to 105.
        EXPECT_GE(angle, 75.0f - 1e-3f);
        EXPECT_LE(angle, 105.0f + 1e-3f);
        EXPECT_GE(drop.moveSpeed, 50.0f);
        EXPECT_LE(drop.moveSpeed, 70.0f);
        EXPECT_GE(drop.uvIndex, 0);
        EXPECT_LT(drop.uvIndex, 8);
        EXPECT_EQ(drop.quadSize, (Vector3{2.5f, 2.5f, 0}));
    }
    EXPECT_EQ(handler->GetMeshParticleSystem()->QuadIndex(), 3);
}

// The wall test starts one unit ahead: a thick wall 0.5 units ahead stops a drop on its first
// frame, a thin one is passed.
struct WallCase {
    const char* name;
    float thickness;
    bool stops;
};

TEST_F(ParticleHandlers, TheWallTestLooksOneUnitAhead) {
    // The tested point lies 1 unit ahead. The thick wall spans 0.5 to 2.5 and contains it; the
    // thin one spans 0.5 to 0.8, so the point is already beyond it.
    const WallCase cases[] = {{"thick", 2.0f, true}, {"thin", 0.3f, false}};
    BloodParticleSystemHandler* handler = Blood();
    ASSERT_NE(handler, nullptr);
    float x = 0.0f;
    for (const WallCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Cases lie 100 units apart, far more than a drop slides, so one case's wall can't affect
        // the other.
        x += 100.0f;
        // The wall's near face is 0.5 units in front of the drop.
        Wall({x + 0.5f + c.thickness * 0.5f, 0}, {c.thickness, 20});
        handler->SpawnBlood(1, {x, 0, 0}, {1, 0, 0});
        Frames(1);
        const auto& list = handler->SingleList();
        if (c.stops) {
            EXPECT_TRUE(list.empty()) << "stopped (speed 0) and done at once";
        } else {
            ASSERT_EQ(list.size(), 1u);
            // Even at 50 units a second, the lowest speed checked above, one frame covers 0.83
            // units and carries the drop past the near face.
            EXPECT_GT(list[0].position.x, x + 0.5f);
        }
        // The list has to be empty before the next case, which expects to find just its own drop.
        // The cap of 200 frames keeps a drop that never finishes from hanging the test.
        for (int i = 0; i < 200 && !handler->SingleList().empty(); ++i) Frames(1);
    }
    // The stopped drop stays drawn where it was spawned.
    const auto& vertices = handler->GetMeshParticleSystem()->Vertices();
    // Quad 0 belongs to the first case, the thick wall, whose drop was spawned at x = 100.
    Vector3 centre = (vertices[0] + vertices[2]) * 0.5f;
    EXPECT_NEAR(centre.x, 100.0f, 1e-4f);
}

// Drops far from walls skip their per-frame rays while the rest of their slide is known clear; they
// must still stop at any wall in their way, the far ones and one that appears (a door) mid-slide.
struct SlideWallCase {
    const char* name;
    float faceAhead;    // distance of the wall's near face from the spawn point
    int framesBefore;   // frames run before the wall appears (0: there from the start)
};

TEST_F(ParticleHandlers, DropsStopAtEveryWallInTheirWayNearOrFarOrNew) {
    // The farthest face still lies within reach of the slowest drop, which slides about 50 / 3.5 =
    // 14.3 units, so each drop has a wall to stop at.
    const SlideWallCase cases[] = {
        {"near", 3.0f, 0}, {"mid slide", 8.0f, 0}, {"at the end", 12.5f, 0}, {"appears mid slide", 9.0f, 2},
    };
    BloodParticleSystemHandler* handler = Blood();
    ASSERT_NE(handler, nullptr);
    float y = 0.0f;
    for (const SlideWallCase& c : cases) {
        SCOPED_TRACE(c.name);
        y += 100.0f;
        // The box is 40 wide and centred 20 beyond the face, which puts its near side at
        // faceAhead. Its 20 units of height to either side cover the sideways spread.
        auto wall = [&] { Wall({c.faceAhead + 20.0f, y}, {40.0f, 40.0f}); };
        if (c.framesBefore == 0) wall();
        handler->SpawnBlood(5, {0, y, 0}, {1, 0, 0});
        // Two frames at 70 units a second cover at most 2.3 units, so the late wall at 9 still
        // appears in front of the drops.
        Frames(c.framesBefore);
        if (c.framesBefore > 0) wall();
        for (int i = 0; i < 300 && !handler->SingleList().empty(); ++i) Frames(1);
        ASSERT_TRUE(handler->SingleList().empty());
    }
    // Every quad lies in front of its wall's face.
    const auto& vertices = handler->GetMeshParticleSystem()->Vertices();
    // Four cases of five drops make 20 quads, numbered in spawn order, so quad / 5 gives the case:
    // quad 7 is drop 2 of "mid slide".
    for (int quad = 0; quad < 20; ++quad) {
        Vector3 centre = (vertices[static_cast<std::size_t>(4 * quad)] + vertices[static_cast<std::size_t>(4 * quad + 2)]) * 0.5f;
        EXPECT_LT(centre.x, cases[quad / 5].faceAhead) << cases[quad / 5].name << ", drop " << quad % 5;
    }
}

TEST_F(ParticleHandlers, DropsWithNoWallInTheirWaySlideTheirWholeWay) {
    BloodParticleSystemHandler* handler = Blood();
    ASSERT_NE(handler, nullptr);
    Wall({0, -40}, {400, 10});  // beside their paths, never in them
    handler->SpawnBlood(20, {0, 0, 0}, {1, 0, 0});
    // Starting speeds are saved before any frame runs, because moveSpeed falls as a drop slides
    // and the record goes when it stops.
    std::vector<float> speeds;
    for (const auto& drop : handler->SingleList()) speeds.push_back(drop.moveSpeed);
    for (int i = 0; i < 300 && !handler->SingleList().empty(); ++i) Frames(1);
    const auto& vertices = handler->GetMeshParticleSystem()->Vertices();
    // Drop and quad numbers match, and the drops start at the origin, so a centre's magnitude is
    // the distance travelled. A speed of 70 should give about 20 units, and 50 about 14.3.
    for (std::size_t quad = 0; quad < speeds.size(); ++quad) {
        Vector3 centre = (vertices[4 * quad] + vertices[4 * quad + 2]) * 0.5f;
        // The speed falls by 3.5 × itself per second: the slide is just under speed / 3.5 long.
        EXPECT_NEAR(centre.Magnitude(), speeds[quad] / 3.5f, 0.6f) << quad;
    }
}

TEST_F(ParticleHandlers, AShellSlowsByThreePointFivePerSecondAndStaysOnTheFloor) {
    Spawn("ShellParticleSystem");
    ShellParticleSystemHandler* handler = ShellParticleSystemHandler::Instance.Get();
    ASSERT_NE(handler, nullptr);
    handler->SpawnShell({0, 0, 0}, {0, -1, 0});
    float speed = handler->SingleList()[0].moveSpeed;
    Frames(1);
    // One frame multiplies the speed by 1 - 3.5 / 60 = 0.942, so 40 becomes about 37.7.
    EXPECT_NEAR(handler->SingleList()[0].moveSpeed, speed * (1.0f - 3.5f * EffectsTest::FRAME), 1e-3f);
    // Counting starts at 1 because the speed check above has already run a frame.
    int frames = 1;
    while (!handler->SingleList().empty() && frames < 1000) {
        Frames(1);
        ++frames;
    }
    // speed · (1 − 3.5/60)^n < 0.1: about 1.7 s for 40 units/s.
    int expected = static_cast<int>(std::ceil(std::log(0.1f / speed) / std::log(1.0f - 3.5f / 60.0f)));
    EXPECT_NEAR(frames, expected, 1);
    const auto& vertices = handler->GetMeshParticleSystem()->Vertices();
    EXPECT_LT(vertices[0].y, -5.0f) << "the shell's quad stays where it stopped";
}

TEST_F(ParticleHandlers, ADirtPuffGoesOnTheFrameItsUvIndexBecomesEight) {
    Spawn("DirtParticleSystem");
    DirtParticleSystemHandler* handler = DirtParticleSystemHandler::Instance.Get();
    ASSERT_NE(handler, nullptr);
    handler->SpawnDirt({0, 0, 0}, {1, 0, 0});
    int frames = 0;
    int lastIndex = 0;
    float lastSpeed = 0.0f;
    while (!handler->SingleList().empty() && frames < 200) {
        // Both values are read before the frame runs, so after the loop they hold the puff's last
        // state before its removal.
        lastIndex = handler->SingleList()[0].uvIndex;
        lastSpeed = handler->SingleList()[0].moveSpeed;
        Frames(1);
        ++frames;
    }
    EXPECT_EQ(lastIndex, 7);
    EXPECT_GT(lastSpeed, 0.1f) << "removed by its animation, not by stopping";
    // 0.8 seconds are 48 frames, and the tolerance allows 2.5 frames either way for rounding in
    // the animation timer.
    EXPECT_NEAR(frames * EffectsTest::FRAME, 0.8f, 2.5f * EffectsTest::FRAME);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(handler->GetMeshParticleSystem()->Vertices()[static_cast<std::size_t>(k)], Vector3{});
}

TEST_F(ParticleHandlers, AFootprintTurnsAlongTheWalkingDirection) {
    Spawn("FootprintParticleSystem");
    FootprintParticleSystemHandler* handler = FootprintParticleSystemHandler::Instance.Get();
    ASSERT_NE(handler, nullptr);
    handler->SpawnFootprint({10, 10, 0}, {0, 1, 0});
    // Walking up: rotation 90 + 90 = 180, so the first corner is rot(0) · (3, 3).
    const auto& vertices = handler->GetMeshParticleSystem()->Vertices();
    // The unrotated first corner is (-3, -3) from the position; half a turn makes it (3, 3), hence
    // 10 + 3 = 13 on both axes.
    EXPECT_NEAR(vertices[0].x, 13.0f, 1e-4f);
    EXPECT_NEAR(vertices[0].y, 13.0f, 1e-4f);
    Frames(10);
    // A footprint stays where it was placed, so ten frames later its corner is unchanged.
    EXPECT_NEAR(handler->GetMeshParticleSystem()->Vertices()[0].x, 13.0f, 1e-4f);
}

// Past the budget a new particle is dropped: it never moves (or, for dirt, collapses) a quad that
// belongs to another particle.
struct FullSystemCase {
    const char* templateName;
    // The lambdas capture nothing, so they convert to plain function pointers. They look Instance
    // up when called, because the handler does not exist yet when the table is built.
    void (*spawn)(Vector3 at, Vector3 dir);
    std::size_t (*records)();
};

TEST_F(ParticleHandlers, PastTheBudgetNewParticlesAreDroppedAndQuadZeroStaysPut) {
    const FullSystemCase cases[] = {
        {"BloodParticleSystem", [](Vector3 at, Vector3 dir) { BloodParticleSystemHandler::Instance->SpawnBlood(at, dir); },
         [] { return BloodParticleSystemHandler::Instance->SingleList().size(); }},
        {"ShellParticleSystem", [](Vector3 at, Vector3 dir) { ShellParticleSystemHandler::Instance->SpawnShell(at, dir); },
         [] { return ShellParticleSystemHandler::Instance->SingleList().size(); }},
        {"DirtParticleSystem", [](Vector3 at, Vector3 dir) { DirtParticleSystemHandler::Instance->SpawnDirt(at, dir); },
         [] { return DirtParticleSystemHandler::Instance->SingleList().size(); }},
    };
    for (const FullSystemCase& c : cases) {
        SCOPED_TRACE(c.templateName);
        Engine::SceneObject* object = Spawn(c.templateName);
        ASSERT_NE(object, nullptr);
        MeshParticleSystem* system = object->GetComponent<MeshParticleSystem>();
        // The budget is used up directly through the system, so the handler's own list stays empty
        // and a record found later can only come from the spawn under test.
        for (int i = 0; i < MeshParticleSystem::MAX_QUAD_AMOUNT; ++i) system->AddQuad({-50, -50, 0}, 0, {1, 1, 0}, false, 0);
        std::vector<Vector3> quadZero(system->Vertices().begin(), system->Vertices().begin() + 4);
        c.spawn({40, 40, 0}, {1, 0, 0});
        EXPECT_EQ(c.records(), 0u) << "nothing to move";
        // Thirty frames give a wrongly kept record time to move or collapse quad 0.
        Frames(30);
        EXPECT_EQ(std::vector<Vector3>(system->Vertices().begin(), system->Vertices().begin() + 4), quadZero);
        Engine::World::Current()->Destroy(object);
        Frames(1);
    }
}

}  // namespace
