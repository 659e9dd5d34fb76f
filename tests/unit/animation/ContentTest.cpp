// The authored animation set in the build's content root: every name the rigs rely on, with the
// body parts they need.

#include <algorithm>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/animation/V_Animation.h"
#include "tests/unit/animation/AnimTestSupport.h"

using namespace V_AnimationSystem;

namespace {
// Gathers the body part names of one animation as a sorted set, so track order and duplicates
// don't matter to a comparison. A name the registry doesn't know gives an empty set instead of a
// failure, so callers that compare two sets must also check that something is in them.
std::set<std::string> Parts(const std::string& animation) {
    std::set<std::string> parts;
    if (auto anim = UnitAnim::GetUnitAnim(animation))
        for (const auto& track : anim->anims) parts.insert(track->bodyPart.customName);
    return parts;
}

// Loads the content root afresh for every test, since the animation registry is static and
// outlives a fixture.
class ContentFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Drops whatever an earlier test registered, so that Init has to load from the content
        // again.
        V_Animation::Shutdown();
        Engine::LogCapture log;
        V_Animation::Init();
        // The count is copied out here because the log capture ends with this function.
        loadFailures = log.Count("Load Failed: ");
    }
    void TearDown() override { V_Animation::Shutdown(); }
    int loadFailures = 0;
};
}  // namespace

TEST_F(ContentFixture, EveryNamedTypeHasAllEightDirections) {
    EXPECT_EQ(loadFailures, 0);
    for (const char* name : {"dBareHands_Idle", "dBareHands_Walk", "dBareHands_PunchQuick", "dBareHands_KickQuick", "dBareHands_Roll",
                             "Spiderman_ShootWebZip", "Spiderman_WebZipFlying", "Spiderman_Sliding", "dMarine_Idle", "dMarine_Walk",
                             "dMarine_Attack"}) {
        auto type = UnitAnimType::GetUnitAnimType(name);
        // Stops the test at a missing type, because the next line dereferences it.
        ASSERT_TRUE(type) << name;
        for (int d = 0; d < UnitAnim::ANIM_DIR_COUNT; ++d) EXPECT_TRUE(type->GetUnitAnim(static_cast<UnitAnim::AnimDir>(d))) << name << d;
    }
}

TEST_F(ContentFixture, TheWalkingRigsNamesAndParts) {
    std::set<std::string> fourParts = {"Body", "Head", "FootL", "FootR"};
    auto defaults = Parts("DefaultAnimation");
    // std::includes needs both ranges sorted, which std::set provides. This is a subset check: the
    // default animation may have further parts.
    EXPECT_TRUE(std::includes(defaults.begin(), defaults.end(), fourParts.begin(), fourParts.end()));
    for (const char* name : {"dBareHands_JumpRight", "dBareHands_JumpLeft", "dBareHands_Victory"}) EXPECT_TRUE(UnitAnim::GetUnitAnim(name)) << name;
    for (const char* dir : {"Down", "UpLeft", "Right"}) {
        // Exact equality here, so an extra track in a walk or idle animation fails as well as a
        // missing one.
        EXPECT_EQ(Parts(std::string("dMarine_Walk") + dir), fourParts);
        EXPECT_EQ(Parts(std::string("dMarine_Idle") + dir), fourParts);
    }
    auto punch = UnitAnimType::GetUnitAnimType("dBareHands_PunchQuick");
    for (int d = 0; d < UnitAnim::ANIM_DIR_COUNT; ++d)
        EXPECT_EQ(punch->GetUnitAnim(static_cast<UnitAnim::AnimDir>(d))->GetTriggerList(), std::vector<std::string>{"HIT"});
    // Eight entries for the type as a whole, as many as there are directions.
    EXPECT_EQ(UnitAnimType::GetUnitAnimType("dBareHands_KickQuick")->GetTriggerList().size(), 8u);
}

TEST_F(ContentFixture, AimShootAndReloadOfOneWeaponAndSideShareTheirParts) {
    const char* sets[][3] = {{"Aim_PistolRight", "Aim_PistolShootRight", "Aim_PistolReloadRight"},
                             {"Aim_PistolLeft", "Aim_PistolShootLeft", "Aim_PistolReloadLeft"},
                             {"Aim_ShotgunRight", "Aim_ShotgunShootRight", "Aim_ShotgunReloadRight"},
                             {"Aim_ShotgunLeft", "Aim_ShotgunShootLeft", "Aim_ShotgunReloadLeft"},
                             {"dMarine_AimWeaponRight", "dMarine_ShootWeaponRight", "dMarine_ReloadRifleRight"},
                             {"dMarine_AimWeaponLeft", "dMarine_ShootWeaponLeft", "dMarine_ReloadRifleLeft"}};
    for (const auto& set : sets) {
        auto aim = Parts(set[0]);
        // Also rules out an empty set: without this, three missing animations would compare equal
        // below.
        EXPECT_TRUE(aim.count("MuzzleFlash")) << set[0];
        EXPECT_EQ(Parts(set[1]), aim) << set[1];
        EXPECT_EQ(Parts(set[2]), aim) << set[2];
    }
}
