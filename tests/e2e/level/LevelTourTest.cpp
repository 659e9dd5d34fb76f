// A screenshot tour of the level drawn by the GL backend: the start behind the intro's cinematic
// bars, Arena 1 while its first wave dissolves in, and the boss arena with both shields up. Each
// stop is checked for what a player must see there; the PNGs are kept in the build folder
// (level-tour-start.png, level-tour-arena.png, level-tour-boss.png) for a look.

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/input/Input.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiSystem.h"
#include "game/encounters/BattleSystem.h"
#include "game/encounters/BossBattle.h"
#include "game/player/Player.h"
#include "tests/support/RenderedGame.h"

namespace {

using Engine::Input;
using Engine::SceneObject;
using Engine::Vector3;
using TestSupport::Rgb;

constexpr float TILE = 10;  // world units per map cell; the map is 72 cells high

// A map cell's centre in the world (columns from the left, rows from the top as in Tiled).
Vector3 Cell(float column, float row) { return {(column + 0.5f) * TILE, (72 - row - 0.5f) * TILE, 0}; }

class LevelTour : public TestSupport::RenderedGame {
protected:
    void SetUp() override { StartScene("GameScene"); }

    void Click(const std::string& name) {
        Engine::Vector2 point;
        auto* ui = runtime.FindSystem<Engine::UiSystem>();
        ASSERT_TRUE(ui != nullptr && ui->LocateClickTarget(name, point)) << name;
        Input::SetPointerPosition(point);
        for (bool down : {true, false}) {
            Input::BeginFrame();
            Input::SetPointerButton(0, down);
            runtime.Frame(1.0f / 60.0f);
        }
        // The pointer rests in the middle of the screen: the camera leans towards it.
        Input::SetPointerPosition({WIDTH / 2.0f, HEIGHT / 2.0f});
    }

    void Teleport(Vector3 to) {
        Player* player = Player::Instance();
        ASSERT_NE(player, nullptr);
        player->Owner().GetComponent<Engine::Rigidbody2D>()->SetPosition({to.x, to.y});
    }

    void Shot(const char* file) {
        ReadFrame();
        std::string dir = std::getenv("ROLLFIRE_TOUR_DIR") != nullptr ? std::getenv("ROLLFIRE_TOUR_DIR") : ".";
        render->CaptureScreenshot(dir + "/" + file);
    }
};

bool IsBlack(Rgb c) { return c.r < 12 && c.g < 12 && c.b < 12; }
bool IsSuit(Rgb c) { return c.g > 140 && c.b > 130 && c.r < 120; }
// The shield's blue-white glow and the transformers' warm lights.
bool IsShield(Rgb c) { return c.b > 170 && c.g > 120 && c.b > c.r + 30; }
bool IsFloorOrWall(Rgb c) { return !IsBlack(c) && c.r < 140 && c.g < 150 && c.b < 170; }

TEST_F(LevelTour, StartArenaAndBoss) {
    // 1. The start: the controls overlay, then the intro with its bars; the player in the start room.
    Frames(5);
    Click("continueBtn");
    Frames(60);
    Shot("level-tour-start.png");
    Vector3 player = Player::Instance()->GetPosition();
    EXPECT_NEAR(player.x, Cell(6, 8).x, 1);
    EXPECT_NEAR(player.y, Cell(6, 8).y, 1);
    // Bars at the top and the bottom of the screen, the room drawn between them around the player.
    EXPECT_GT(CountScreen(0, height - 40, width, height, IsBlack), width * 30);
    EXPECT_GT(CountScreen(0, 0, width, 40, IsBlack), width * 30);
    EXPECT_GT(CountWorld(player + Vector3{-30, -20, 0}, player + Vector3{30, 20, 0}, IsFloorOrWall), 3000);
    EXPECT_GT(CountWorld(player + Vector3{-5, -8, 0}, player + Vector3{5, 8, 0}, IsSuit), 10);

    // 2. Arena 1: stepping into its trigger starts the battle; the first wave dissolves in.
    Teleport(Cell(54, 8));
    Frames(20);
    Teleport(Cell(62, 9));  // into the arena, whose first wave appears around the player
    Frames(130);            // by now the intro's bars have gone
    auto* arena = SceneObject::Find("/Level/Arena 1/Battle/Arena 1")->GetComponent<BattleSystem>();
    ASSERT_NE(arena, nullptr);
    EXPECT_EQ(arena->GetState(), BattleSystem::State::Active);
    Shot("level-tour-arena.png");
    // The revealed enemies are drawn: something other than floor, wall or the player where each stands.
    int drawn = 0;
    for (const char* name : {"Charger 1.1", "Charger 1.2", "Archer 1.3"}) {
        SceneObject* enemy = nullptr;
        for (const auto& object : runtime.GetWorld().Objects())
            if (object->Name() == name && object->GetTransform().Parent() == nullptr) enemy = object.get();
        ASSERT_NE(enemy, nullptr) << name << " was not revealed";
        Vector3 at = enemy->GetTransform().Position();
        drawn += CountWorld(at + Vector3{-4, -6, 0}, at + Vector3{4, 6, 0}, [](Rgb c) { return !IsFloorOrWall(c) && !IsBlack(c); }) > 5;
    }
    EXPECT_GE(drawn, 2);

    // 3. The boss: the battle starts on entry, the turret sits behind both shields.
    Teleport(Cell(18, 54));
    Frames(60);
    auto* boss = SceneObject::Find("/Level/Boss/Battle/Boss battle")->GetComponent<BossBattle>();
    ASSERT_NE(boss, nullptr);
    Teleport(Cell(5, 49));  // the turret's bunker and its shields up and to the right, clear of the HUD
    Frames(90);
    Shot("level-tour-boss.png");
    EXPECT_NE(SceneObject::Find("/Level/Boss/Battle/Shield west"), nullptr);
    EXPECT_NE(SceneObject::Find("/Level/Boss/Battle/Shield east"), nullptr);
    EXPECT_GT(CountWorld(Cell(10, 45) + Vector3{-5, -3, 0}, Cell(11, 45) + Vector3{5, 3, 0}, IsShield), 20);
}

}  // namespace
