// The asset registry: one copy per scene, and the named animation constants.

#include <functional>

#include <gtest/gtest.h>

#include "engine/core/Log.h"

#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/World.h"
#include "game/assets/GameAssets.h"
#include "game/assets/GameAssets_UnitAnimEnum.h"
#include "game/kit/Assets.h"
#include "tests/unit/animation/AnimTestSupport.h"

using namespace V_AnimationSystem;

// The object count shows when a registry is created: a repeated read leaves it alone, and after
// the scene is emptied one read brings it to 1. The layers 9 and 12 show that the fields come from
// the template.
TEST(AssetRegistry, OneCopyPerSceneLoadedOnFirstRead) {
    AnimTest::TempContent content;
    content.WriteBytes("templates/GameAssets.json",
                       R"({"name": "GameAssets", "components": [{"type": "GameAssets", "playerLayer": 9, "wallLayer": 12}]})");
    // Templates are cached beyond the life of a content root. Clearing here makes the file just
    // written the one that is read, and clearing at the end keeps it from later tests.
    Engine::ObjectTemplate::ClearCache();
    GameAssets::Register();
    // The world has to exist before the first read, because the registry is created as an object
    // in it.
    Engine::World world;
    GameAssets* first = GameAssets::i();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->playerLayer, 9);
    EXPECT_EQ(first->wallLayer, 12);
    EXPECT_EQ(GameAssets::i(), first);
    std::size_t objects = world.ObjectCount();
    GameAssets::i();
    EXPECT_EQ(world.ObjectCount(), objects);
    // Destroys the object behind `first`, which must not be used from here on. The new pointer is
    // not compared with it, since the memory may be reused at the same address.
    world.DestroyAllExceptKept();  // the scene is replaced
    GameAssets* second = GameAssets::i();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(world.ObjectCount(), 1u);
    EXPECT_EQ(second->playerLayer, 9);
    Engine::ObjectTemplate::ClearCache();
}

// A missing registry resource is looked up and reported once per scene, not on every read.
TEST(AssetRegistry, AMissingResourceIsReportedOncePerScene) {
    struct Case {
        const char* name;
        // Wraps the read because the two registries are unrelated types; each lambda reduces its
        // pointer to found or not.
        std::function<bool()> read;  // true when a registry was found
        const char* logPrefix;
    };
    const Case cases[] = {
        {"GameAssets", [] { return GameAssets::i() != nullptr; }, "GameAssets: "},
        {"QuillfenAssets", [] { return Quillfen::Assets::i() != nullptr; }, "QuillfenAssets: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnimTest::TempContent content;  // holds neither template
        Engine::ObjectTemplate::ClearCache();
        // One capture for each case, so the messages of the first registry are not counted for the
        // second.
        Engine::LogCapture log;
        for (int scene = 1; scene <= 2; ++scene) {
            Engine::World world;  // one scene; its tear-down ends the scene's state
            for (int read = 0; read < 5; ++read) EXPECT_FALSE(c.read());
            // The capture outlives the worlds, so the count runs on: 1 after the five reads of the
            // first scene, 2 after those of the second. A report on every read would give 5 and
            // 10, and one that was never reset would stay at 1.
            EXPECT_EQ(log.Count(c.logPrefix), scene);
        }
    }
    Engine::ObjectTemplate::ClearCache();
}

// Stores two animations and one type, then reads constants with and without a file behind them.
// The files are written before the first constant is read, since the registries load from this
// root.
TEST(AssetRegistry, HolderConstantsBindByNameAndMissingOnesStayEmpty) {
    AnimTest::TempContent content;
    auto idleDown = AnimTest::StillAnim("dMarine_IdleDown", {"Body"});
    auto aim = AnimTest::StillAnim("dMarine_AimWeaponRight", {"Weapon"});
    content.Write(*idleDown);
    content.Write(*aim);
    auto type = UnitAnimType::CreateNew("dMarine_Idle");
    type->SetAnims(idleDown);
    content.WriteType(*type);
    const auto& idle = GameAssets::UnitAnimTypeEnum::dMarine_Idle();
    ASSERT_TRUE(idle);
    // Compared with a lookup by name, so the constant has to be the registry's own entry and not a
    // second copy.
    EXPECT_EQ(idle, UnitAnimType::GetUnitAnimType("dMarine_Idle"));
    EXPECT_FALSE(GameAssets::UnitAnimTypeEnum::dMinion_Idle());
    // Shares the dMarine_ prefix with the stored type yet stays empty, so the whole name has to
    // match.
    EXPECT_FALSE(GameAssets::UnitAnimTypeEnum::dMarine_Walk());
    EXPECT_EQ(GameAssets::UnitAnimEnum::dMarine_AimWeaponRight(), UnitAnim::GetUnitAnim("dMarine_AimWeaponRight"));
    EXPECT_FALSE(GameAssets::UnitAnimEnum::dMarine_ShootWeaponRight());
}
