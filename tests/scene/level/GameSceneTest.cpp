// "GameScene" as the player gets it: the level map built with everything the level places, the
// bootstrap's grid corners on the map's corners, the player on its start; after "continueBtn" the
// touch buttons roll and switch weapons (the shotgun and rifle only once collected).

#include <gtest/gtest.h>

#include "engine/scene/SceneObject.h"
#include "engine/tilemap/TileMap.h"
#include "game/encounters/BattleSystem.h"
#include "game/encounters/BossBattle.h"
#include "game/player/Player.h"
#include "game/player/PlayerDodgeRoll.h"
#include "tests/support/GameSession.h"

namespace {

using Engine::SceneObject;

class GameSceneTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(session.Load("GameScene")); }

    TestSupport::GameSession session;
};

TEST_F(GameSceneTest, TheLevelIsBuiltFromItsMap) {
    session.Frames(2);
    SceneObject* tiles = SceneObject::Find("/Level/Tiles");
    ASSERT_NE(tiles, nullptr);
    EXPECT_EQ(tiles->GetComponent<Engine::TileMap>()->Grid().Columns(), 96);
    for (const char* path : {"/Level/Doors/Start door", "/Level/Doors/Red door", "/Level/Pickups/Goal star",
                             "/Level/Pickups/Shotgun", "/Level/Enemies/Gunman 1", "/Level/Boss/Battle/Turret",
                             "/Level/Boss/Battle/Shield west", "/Level/Boss/Battle/Boss battle/SpawnPositions/Spawn 1"})
        EXPECT_NE(SceneObject::Find(path), nullptr) << path;
    // Stage scenery waits, hidden, under the battle's stage objects.
    SceneObject* boss = SceneObject::Find("/Level/Boss/Battle/Boss battle");
    ASSERT_NE(boss, nullptr);
    Engine::Transform* crate = boss->GetTransform().Find("Stage_1/Crate 1");
    ASSERT_NE(crate, nullptr);
    EXPECT_FALSE(crate->Owner().ActiveInHierarchy());
    EXPECT_NE(SceneObject::Find("/Level/Arena 1/Battle/Arena 1")->GetComponent<BattleSystem>(), nullptr);
    EXPECT_NE(SceneObject::Find("/Level/Boss/Battle/Boss battle")->GetComponent<BossBattle>(), nullptr);
    // The grid spans the whole map; the player starts in the start room.
    EXPECT_EQ(SceneObject::Find("/GameHandler/PathfindingLowerLeft")->GetTransform().Position(), (Engine::Vector3{0, 0, 0}));
    EXPECT_EQ(SceneObject::Find("/GameHandler/PathfindingUpperRight")->GetTransform().Position(), (Engine::Vector3{960, 720, 0}));
    Engine::Vector3 start = Player::Instance()->GetPosition();
    EXPECT_FLOAT_EQ(start.x, 65);
    EXPECT_FLOAT_EQ(start.y, 635);
}

TEST_F(GameSceneTest, TouchButtonsRollAndSwitchCollectedWeapons) {
    session.Frames(2);
    ASSERT_TRUE(session.Click("continueBtn"));
    session.Frames(10);
    Player* player = Player::Instance();
    ASSERT_NE(player, nullptr);

    ASSERT_TRUE(session.Click("shotgunBtn"));
    EXPECT_EQ(player->GetWeapon(), &player->GetWeaponPistol());  // not collected yet
    player->SetCanUseShotgun();
    ASSERT_TRUE(session.Click("shotgunBtn"));
    EXPECT_EQ(player->GetWeapon(), &player->GetWeaponShotgun());
    ASSERT_TRUE(session.Click("rifleBtn"));
    EXPECT_EQ(player->GetWeapon(), &player->GetWeaponShotgun());
    player->SetCanUseRifle();
    ASSERT_TRUE(session.Click("rifleBtn"));
    EXPECT_EQ(player->GetWeapon(), &player->GetWeaponRifle());
    ASSERT_TRUE(session.Click("pistolBtn"));
    EXPECT_EQ(player->GetWeapon(), &player->GetWeaponPistol());

    auto* roll = player->Owner().GetComponent<PlayerDodgeRoll>();
    ASSERT_NE(roll, nullptr);
    EXPECT_EQ(roll->GetState(), PlayerDodgeRoll::State::Normal);
    ASSERT_TRUE(session.Click("rollBtn"));
    EXPECT_EQ(roll->GetState(), PlayerDodgeRoll::State::Rolling);
}

}  // namespace
