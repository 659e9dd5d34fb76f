// The level bootstrap and intro in a small room: the first-frame order, the path grid with its doors,
// the intro timeline once "continueBtn" is pressed, the camera lean and the weapon display.

#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/encounters/DoorAnims.h"
#include "game/flow/GameHandler_Setup.h"
#include "game/pathfinding/GridPathfinding.h"
#include "game/player/CinematicBars.h"
#include "game/player/UI_Weapon.h"
#include "tests/scene/encounters/EncountersFixture.h"

using GridPathfindingSystem::GridPathfinding;

namespace {

class Bootstrap : public EncounterScene {
protected:
    void SetUp() override { Open("EncountersRoom"); }

    GameHandler_Setup& Setup() const { return *GameHandler_Setup::Instance(); }
    DoorAnims& StartDoor() const { return *Find<DoorAnims>("StartDoor"); }
    DoorAnims& EntranceDoor() const { return *Find<DoorAnims>("EntranceDoor"); }
    static float Bars() { return CinematicBars::Instance()->CurrentSize(); }
};

// The bootstrap is listed before the player in the room, so only the explicit order puts the
// player's first frame (which selects the pistol) before the bootstrap's.
TEST_F(Bootstrap, WeaponDisplayShowsThePlayersFirstWeapon) {
    ASSERT_NE(P().GetWeapon(), nullptr);
    EXPECT_EQ(Find<UI_Weapon>("/Canvas/UI_Weapon")->GetShownWeapon(), &P().GetWeaponPistol());
}

TEST_F(Bootstrap, WeaponDisplayFollowsPickups) {
    Continue();
    ASSERT_TRUE(StepOnto("PickupShotgun"));
    EXPECT_EQ(P().GetWeapon(), &P().GetWeaponShotgun());
    EXPECT_EQ(Find<UI_Weapon>("/Canvas/UI_Weapon")->GetShownWeapon(), &P().GetWeaponShotgun());
}

TEST_F(Bootstrap, IntroWaitsForContinueThenRunsItsTimeline) {
    ASSERT_EQ(Engine::Time::TimeScale(), 0.0f) << "the level starts paused behind the controls overlay";
    RunSeconds(5.0f);
    EXPECT_FALSE(StartDoor().IsOpen());
    EXPECT_FALSE(EntranceDoor().IsOpen());
    EXPECT_EQ(EntranceDoor().GetColor(), DoorAnims::ColorName::Red);
    Continue();
    Run(2);
    EXPECT_FLOAT_EQ(Bars(), 150.0f) << "bars in almost at once";

    struct Step {
        float at;  // game seconds after continue
        bool startOpen, entranceGreen, entranceOpen, barsLeaving;
    };
    float t0 = Engine::Time::GameTime() - 3 * DT;  // the release frame of the click and the two after it
    for (Step s : {Step{2.9f, false, false, false, false}, Step{3.1f, true, true, false, true},
                   Step{3.4f, true, true, false, true}, Step{3.6f, true, true, true, true}}) {
        for (int guard = 0; Engine::Time::GameTime() - t0 < s.at && guard < 600; ++guard) Run(1);
        EXPECT_EQ(StartDoor().IsOpen(), s.startOpen) << "at " << s.at;
        EXPECT_EQ(EntranceDoor().GetColor() == DoorAnims::ColorName::Green, s.entranceGreen) << "at " << s.at;
        EXPECT_EQ(EntranceDoor().IsOpen(), s.entranceOpen) << "at " << s.at;
        EXPECT_EQ(Bars() < 150.0f, s.barsLeaving) << "at " << s.at;
    }
    RunSeconds(0.6f);
    EXPECT_FLOAT_EQ(Bars(), 0.0f);
}

TEST_F(Bootstrap, ClosedDoorsBlockTheGridAndOpenDoorsGiveBackWhatWasThere) {
    GridPathfinding* grid = GameHandler_Setup::gridPathfinding();
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(GridPathfinding::instance, grid);
    // Origin (-100, -100), nodes 5 apart: the start door's gap is x = -55 … -45 at y = 40.
    auto node = [&](float x, float y) { return std::pair<int, int>{static_cast<int>((x + 100) / 5), static_cast<int>((y + 100) / 5)}; };
    auto walkable = [&](float x, float y) {
        auto [nx, ny] = node(x, y);
        return grid->IsWalkable(nx, ny);
    };
    EXPECT_FALSE(walkable(-50, 40)) << "closed door";
    EXPECT_FALSE(walkable(50, 40)) << "closed door";
    EXPECT_FALSE(walkable(-60, 40)) << "wall";
    EXPECT_TRUE(walkable(-50, 20));
    EXPECT_TRUE(grid->GetPath({-50, 20, 0}, {-50, 60, 0}).empty()) << "no route through shut doors";

    StartDoor().OpenDoor();
    EXPECT_TRUE(walkable(-50, 40));
    EXPECT_FALSE(walkable(-60, 40)) << "the wall beside the door stays a wall";
    EXPECT_FALSE(walkable(-40, 40)) << "the wall beside the door stays a wall";
    EXPECT_FALSE(grid->GetPath({-50, 20, 0}, {-50, 60, 0}).empty()) << "the open door lets a route through";
    StartDoor().CloseDoor();
    EXPECT_FALSE(walkable(-50, 40));
}

TEST_F(Bootstrap, CameraLeansTowardsThePointerWhenAsked) {
    Continue();
    Engine::Vector3 p = P().GetPosition();
    Script(R"({"events": [{"frame": 0, "pointerWorld": [)" + std::to_string(p.x + 10.0f) + ", " + std::to_string(p.y) + "]}]}");
    Run(1);
    Engine::Vector3 follow = Setup().GetCameraPosition();
    EXPECT_NEAR(follow.x, p.x, 1e-3f) << "off: the player exactly";
    EXPECT_NEAR(follow.y, p.y, 1e-3f);
    Setup().cameraPositionWithMouse = true;
    Run(1);
    EXPECT_NEAR(Setup().GetCameraPosition().x, p.x + 3.0f, 0.05f) << "30 % of the way to the pointer";
    EXPECT_NEAR(Setup().GetCameraPosition().y, p.y, 0.05f);
    // The pointer stays on its screen point, 10 units right of the camera that started on the player,
    // so its world point moves with the camera: the camera settles where c - p = 0.3 (c + 10 - p).
    RunSeconds(6.0f);
    EXPECT_NEAR(Engine::Camera::Main()->GetTransform().Position().x - p.x, 30.0f / 7.0f, 0.05f);
}

}  // namespace
