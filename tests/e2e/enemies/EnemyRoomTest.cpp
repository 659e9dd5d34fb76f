// The enemy test room drawn by the GL backend while the first wave's gunman aims at the player: the
// gunman, its closing aim lines, its health bar and the HUD must be on screen where they belong.

#include <gtest/gtest.h>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/enemies/AimingShoot.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyAimLogic.h"
#include "game/player/Player.h"
#include "tests/support/RenderedGame.h"

namespace {

using Engine::Vector3;
using TestSupport::Rgb;

class EnemyRoomRendered : public TestSupport::RenderedGame {
protected:
    void SetUp() override { StartScene("EnemyTestRoom"); }
};

// The gunman's orange armour, the aim lines' warm yellow, the health bar's red, the HUD's white and
// the wave caption's gold.
bool IsArmour(Rgb c) { return c.r > 170 && c.g > 50 && c.g < 150 && c.b < 110; }
bool IsAimYellow(Rgb c) { return c.r > 140 && c.g > 140 && c.b < 120; }
bool IsBarRed(Rgb c) { return c.r > 180 && c.g < 60 && c.b < 60; }
bool IsWhite(Rgb c) { return c.r > 225 && c.g > 225 && c.b > 225; }
bool IsGold(Rgb c) { return c.r > 200 && c.g > 160 && c.b < 140; }

Enemy* Gunman() {
    for (const Engine::Ref<Enemy>& ref : *Enemy::enemyList)
        if (Enemy* e = ref.Get(); e != nullptr && e->Owner().GetComponent<EnemyAimLogic>() != nullptr) return e;
    return nullptr;
}

TEST_F(EnemyRoomRendered, GunmanItsAimLinesAndTheHudAreDrawn) {
    // The first wave comes after half a second; the gunman then aims for 2 s. Stop late in the aim,
    // when the lines are bright and close together.
    Frames(60);
    Enemy* gunman = Gunman();
    ASSERT_NE(gunman, nullptr);
    AimingShoot& aim = *gunman->Owner().GetComponent<AimingShoot>();
    int guard = 0;
    while (!(aim.IsAimShown() && aim.GetAimAngle() < 7.0f) && guard++ < 300) Frames(1);
    ASSERT_TRUE(aim.IsAimShown());

    ReadFrame();

    const Vector3 enemy = gunman->GetPosition();
    const Vector3 player = Player::Instance()->GetPosition();
    EXPECT_GT(CountWorld(enemy + Vector3{-5, -7, 0}, enemy + Vector3{5, 7, 0}, IsArmour), 10) << "the gunman";
    EXPECT_GT(CountWorld(enemy + Vector3{-6, 9, 0}, enemy + Vector3{6, 11, 0}, IsBarRed), 5) << "its health bar";
    // A quarter of the way to the player the lines run a few units either side of the line of sight.
    const Vector3 mid = enemy + (player - enemy) * 0.25f;
    EXPECT_GT(CountWorld(mid + Vector3{-6, -6, 0}, mid + Vector3{6, 6, 0}, IsAimYellow), 4) << "the aim lines";
    // None in a patch of bare floor below the line of sight (between the arm and the centre block).
    const Vector3 off{25, 20, 0};
    EXPECT_EQ(CountWorld(off + Vector3{-6, -6, 0}, off + Vector3{6, 6, 0}, IsAimYellow), 0);

    // The HUD: the ammunition text inside the weapon display at the top centre (canvas 1920 × 1080
    // scaled to the frame: text x 990…1120, y 940…1020) and the wave caption at the top left.
    EXPECT_EQ(Engine::SceneObject::Find("/Canvas/UI_Weapon/ammoText")->GetComponent<Engine::Text>()->text, "12/12");
    const float k = static_cast<float>(height) / 1080.0f;
    auto px = [&](float canvas) { return static_cast<int>(canvas * k); };
    EXPECT_GT(CountScreen(px(990), px(940), px(1120), px(1020), IsWhite), 40);
    EXPECT_GT(CountScreen(px(30), px(1000), px(700), px(1050), IsGold), 40) << "the wave caption";
}

}  // namespace
