// The second set of kit samples as a player sees them: the graphs' teal bars and gold line each in
// their own graph, a painted stone tile among the grass, the experience bar filled to its half, a
// half heart between full and empty ones, the platformer's hero on the floor, and the grappling
// hook's rope between the hero and the wall above it.

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/tilemap/TileMap.h"
#include "game/samples/controllers/PlayerActions.h"
#include "game/samples/controllers/SampleHero.h"
#include "game/samples/hearts/HeartsHealthDemo.h"
#include "game/samples/levels/LevelSystemDemo.h"
#include "game/samples/tilepaint/TilePainter.h"
#include "tests/support/RenderedGame.h"

namespace {

using Engine::Vector3;
using TestSupport::Rgb;

bool Near(Rgb c, int r, int g, int b, int tolerance = 28) {
    return std::abs(c.r - r) < tolerance && std::abs(c.g - g) < tolerance && std::abs(c.b - b) < tolerance;
}
bool IsTeal(Rgb c) { return Near(c, 46, 196, 182); }
bool IsGold(Rgb c) { return Near(c, 255, 209, 102); }
bool IsHeartRed(Rgb c) { return Near(c, 230, 57, 70); }
bool IsHeartGrey(Rgb c) { return Near(c, 59, 65, 77, 12); }
bool IsGrass(Rgb c) { return c.g > c.r + 30 && c.g > c.b + 40; }
bool IsStone(Rgb c) { return std::abs(c.r - c.g) < 20 && c.b > c.r && c.b - c.r < 40 && c.r > 70; }
bool IsRope(Rgb c) { return Near(c, 201, 166, 107, 30) || Near(c, 140, 109, 63, 30); }

class Demos2Shot : public TestSupport::RenderedGame {
protected:
    // Canvas units (1920 × 1080 from the lower left) to frame pixels.
    int Px(float canvas) const { return static_cast<int>(canvas * static_cast<float>(height) / 1080.0f); }
    template <typename Test>
    int CountCanvas(float x0, float y0, float x1, float y1, Test test) const {
        return CountScreen(Px(x0), Px(y0), Px(x1), Px(y1), test);
    }
};

TEST_F(Demos2Shot, GraphsDrawTheirBarsAndLineEachInItsOwnGraph) {
    StartScene("ValueGraphs");
    Frames(40);
    ReadFrame();
    // The bar graph spans canvas x 180…900, the line graph 1020…1740, both y 290…710.
    EXPECT_GT(CountCanvas(180, 290, 900, 710, IsTeal), 500);
    EXPECT_EQ(CountCanvas(1020, 290, 1740, 710, IsTeal), 0);
    EXPECT_GT(CountCanvas(1020, 290, 1740, 710, IsGold), 200);
    EXPECT_EQ(CountCanvas(180, 290, 900, 710, IsGold), 0);
}

TEST_F(Demos2Shot, APaintedStoneTileShowsAmongTheGrass) {
    StartScene("TileMapPainter");
    Frames(2);
    auto* painter = Engine::SceneObject::Find("/Painter")->GetComponent<Samples::TilePainter>();
    ASSERT_NE(painter, nullptr);
    Vector3 origin = painter->GetTransform().Position();
    auto cellCentre = [&](int column, int row) {
        Engine::Vector2 local = painter->Shown()->CellCenter(column, row);
        return origin + Vector3{local.x, local.y, 0};
    };
    Vector3 stone = cellCentre(6, 5);
    Vector3 screen = Engine::Camera::Main()->WorldToScreenPoint(stone);
    painter->SetBrush(2);
    Engine::Input::BeginFrame();
    Engine::Input::SetPointerPosition({screen.x, screen.y});
    Engine::Input::SetPointerButton(0, true);
    runtime.Frame(1.0f / 60.0f);
    Engine::Input::SetPointerButton(0, false);
    Frames(3);
    ReadFrame();
    ASSERT_EQ(painter->Map().At(6, 5), 2);
    Vector3 half{3, 3, 0};
    EXPECT_GT(CountWorld(stone - half, stone + half, IsStone), 20);
    EXPECT_EQ(CountWorld(stone - half, stone + half, IsGrass), 0);
    Vector3 grass = cellCentre(10, 5);
    EXPECT_GT(CountWorld(grass - half, grass + half, IsGrass), 20);
}

TEST_F(Demos2Shot, TheExperienceBarFillsToItsHalf) {
    StartScene("LevelSystem");
    Frames(2);
    Engine::SceneObject::Find("/Canvas/Levels")->GetComponent<Samples::LevelSystemDemo>()->GetLevelSystem().AddExperience(50);
    Frames(2);
    ReadFrame();
    // The bar spans canvas x 560…1520 around y 600; half of it is gold.
    EXPECT_GT(CountCanvas(620, 592, 1000, 608, IsGold), 1000);
    EXPECT_EQ(CountCanvas(1080, 592, 1460, 608, IsGold), 0);
}

TEST_F(Demos2Shot, AHalfHeartSitsBetweenFullAndEmptyOnes) {
    StartScene("HeartHealth");
    Frames(2);
    Engine::SceneObject::Find("/Canvas/Hearts")->GetComponent<Samples::HeartsHealthDemo>()->Health().Damage(3);  // 3.5 hearts
    Frames(2);
    ReadFrame();
    // Hearts at canvas x 960 + 136 (k - 2), y 620: heart 3 half, heart 4 empty, heart 0 full.
    auto heart = [&](int k, float dx0, float dx1, auto test) {
        float x = 960.0f + 136.0f * static_cast<float>(k - 2);
        return CountCanvas(x + dx0, 600, x + dx1, 640, test);
    };
    EXPECT_GT(heart(3, -40, -8, IsHeartRed), 100);
    EXPECT_GT(heart(3, 8, 40, IsHeartGrey), 100);
    EXPECT_EQ(heart(3, 8, 40, IsHeartRed), 0);
    EXPECT_EQ(heart(4, -40, 40, IsHeartRed), 0);
    EXPECT_GT(heart(0, 8, 40, IsHeartRed), 100);
}

TEST_F(Demos2Shot, ThePlatformerHeroStandsOnTheFloor) {
    StartScene("PlatformerController");
    Frames(30);
    ReadFrame();
    Vector3 at = Engine::SceneObject::Find("/Runner")->GetTransform().Position();
    EXPECT_GT(CountWorld(at - Vector3{3, 3, 0}, at + Vector3{3, 3, 0}, IsTeal), 20);
    EXPECT_EQ(CountWorld(at + Vector3{20, 20, 0}, at + Vector3{30, 30, 0}, IsTeal), 0);
    // The floor's stone right under its feet.
    EXPECT_GT(CountWorld(at - Vector3{4, 10, 0}, at + Vector3{4, -6, 0}, IsStone), 20);
}

TEST_F(Demos2Shot, TheGrapplingRopeRunsFromTheHeroUpToTheHook) {
    StartScene("PlayerControllers");
    Frames(2);
    auto* hero = Engine::SceneObject::Find("/Hero")->GetComponent<Samples::SampleHero>();
    ASSERT_NE(hero, nullptr);
    hero->SetMode(3);
    Engine::Input::BeginFrame();
    Engine::Input::SetKey(Engine::KeyCode::W, true);
    Frames(1);
    Engine::Input::SetKey(Engine::KeyCode::W, false);
    Frames(1);
    Engine::Input::BeginFrame();
    Engine::Input::SetKey(Engine::KeyCode::Space, true);
    runtime.Frame(1.0f / 60.0f);
    Engine::Input::SetKey(Engine::KeyCode::Space, false);
    Frames(5);  // the hook is on its way up
    ReadFrame();
    Vector3 at = hero->GetTransform().Position();
    auto* grapple = Engine::SceneObject::Find("/Hero")->GetComponent<Samples::PlayerGrapplingHook>();
    ASSERT_TRUE(grapple->HookHead()->ActiveSelf());
    Vector3 hook = grapple->HookHead()->GetTransform().Position();
    ASSERT_GT(hook.y - at.y, 15.0f);
    EXPECT_GT(CountWorld(at + Vector3{-1, 6, 0}, Vector3{at.x + 1, hook.y - 3, 0}, IsRope), 10);
    EXPECT_EQ(CountWorld(at + Vector3{-20, 6, 0}, Vector3{at.x - 12, hook.y - 3, 0}, IsRope), 0);
}

}  // namespace
