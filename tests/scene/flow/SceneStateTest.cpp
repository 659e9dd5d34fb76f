// Scene state does not outlive its scene: two scenes in a row, a restart of the level and the room
// loaded again each start without the callbacks, animation objects, singletons, grid and time
// factors of the scene before; a new run starts without the input of the last one.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/animation/objects/V_Main.h"
#include "game/animation/objects/V_Object.h"
#include "game/animation/objects/V_TimeScaleManager.h"
#include "game/flow/UI_Controls.h"
#include "game/kit/FunctionPeriodic.h"
#include "game/kit/FunctionTimer.h"
#include "game/kit/FunctionUpdater.h"
#include "game/pathfinding/GridPathfinding.h"
#include "game/player/CameraFollow.h"
#include "game/player/Player.h"
#include "tests/support/GameSession.h"

using Engine::SceneManager;
using Engine::Time;
using Quillfen::Components::CameraFollow;
using V_ObjectSystem::V_Object;

namespace {

constexpr const char* CARRIED = "CarriedOver";

// State planted in one scene; after the next scene comes up none of it may be found or run.
struct Planted {
    int timerRuns = 0, updaterRuns = 0, periodicRuns = 0, mainUpdates = 0;
    int runsWhenLeft = 0;
    Engine::SubscriptionId subscription{};
    std::vector<std::weak_ptr<V_Object>> objects;
    V_ObjectSystem::DelUpdate onUpdate;

    void Plant() {
        timerRuns = updaterRuns = periodicRuns = mainUpdates = 0;
        Quillfen::Utils::FunctionTimer::Create([this] { ++timerRuns; }, 0.05f, CARRIED);
        Quillfen::Utils::FunctionUpdater::Create(
            [this] {
                ++updaterRuns;
                return false;
            },
            CARRIED);
        Quillfen::Utils::FunctionPeriodic::Create([this] { ++periodicRuns; }, 0.0f, CARRIED);
        onUpdate = V_ObjectSystem::DelUpdate([this](float) { ++mainUpdates; });
        V_ObjectSystem::V_Main::RegisterOnUpdate(onUpdate, V_ObjectSystem::V_Main::UpdateType::Main);
        objects.clear();
        for (const auto& object : *V_Object::instanceList) objects.push_back(object);
        objects.push_back(V_Object::CreateObject(CARRIED, V_ObjectSystem::V_Main::UpdateType::Main));
        // 7 × 3 nodes: no level's grid has that size, so it is recognised even at a reused address.
        GridPathfindingSystem::GridPathfinding::CreateForScene({0, 0, 0}, {35, 15, 0}, 5.0f);
        V_ObjectSystem::V_TimeScaleManager::SetTimeScale(0.25f);
    }

    int Runs() const { return timerRuns + updaterRuns + periodicRuns + mainUpdates; }
    // Notes the runs at the moment each next scene comes up.
    Planted() {
        subscription =
            SceneManager::SceneLoaded().Subscribe([this](const void*, const Engine::SceneLoadedArgs&) { runsWhenLeft = Runs(); });
    }
    ~Planted() { SceneManager::SceneLoaded().Unsubscribe(subscription); }
    Planted(const Planted&) = delete;
    Planted& operator=(const Planted&) = delete;

    // After the scene change and at least one frame of the new scene.
    void ExpectGone() const {
        using namespace Quillfen::Utils;
        EXPECT_EQ(Runs(), runsWhenLeft) << "a callback of the old scene ran in the new one";
        for (const auto& timer : FunctionTimer::TimerList()) EXPECT_NE(timer->functionName, CARRIED);
        for (const auto& updater : FunctionUpdater::UpdaterList()) EXPECT_NE(updater->functionName, CARRIED);
        for (const auto& periodic : FunctionPeriodic::FuncList()) EXPECT_NE(periodic->functionName, CARRIED);
        for (const auto& old : objects) {
            std::shared_ptr<V_Object> object = old.lock();
            if (!object) continue;
            for (const auto& live : *V_Object::instanceList) EXPECT_NE(live.get(), object.get()) << "an object of the old scene is stepped";
        }
        EXPECT_TRUE(V_Object::GetObject(CARRIED) == nullptr) << "found by name in the next scene";
        // A level builds its own grid on its first frame; the room has none.
        const auto* grid = GridPathfindingSystem::GridPathfinding::instance;
        bool oldGrid = grid != nullptr && grid->GetMapWidth() == 7 && grid->GetMapHeight() == 3;
        EXPECT_FALSE(oldGrid) << "the old scene's grid is still the shared one";
        EXPECT_FLOAT_EQ(V_ObjectSystem::V_TimeScaleManager::GetTimeScale(), 1.0f);
    }
};

bool OverlayShown() { return Engine::SceneObject::Find("ControlsOverlay") != nullptr; }

TEST(SceneState, NothingCarriesOverIntoTheNextSceneOrARestart) {
    TestSupport::GameSession session;
    Planted planted;

    ASSERT_TRUE(session.Load("PlayerTestRoom"));
    session.Frames(2);
    Engine::Ref<Player> roomPlayer = Player::Instance();
    Engine::Ref<CameraFollow> roomCamera = CameraFollow::Instance();
    ASSERT_TRUE(roomPlayer);
    ASSERT_TRUE(roomCamera);
    std::size_t roomObjects = V_Object::instanceList->size();
    ASSERT_GT(roomObjects, 0u) << "the player's rigs";
    planted.Plant();

    // A second scene, loaded directly.
    ASSERT_TRUE(session.Load("GameScene"));
    session.Frames(2);
    planted.ExpectGone();
    EXPECT_FALSE(roomPlayer);
    ASSERT_NE(Player::Instance(), nullptr) << "the level's own player";
    EXPECT_NE(CameraFollow::Instance(), nullptr);
    Engine::Ref<Player> levelPlayer = Player::Instance();
    ASSERT_NE(UI_Controls::Instance(), nullptr);
    Engine::Ref<UI_Controls> overlay = UI_Controls::Instance();
    EXPECT_TRUE(OverlayShown());
    EXPECT_EQ(Time::TimeScale(), 0.0f) << "the level starts paused behind the overlay";

    // Run, pause with Escape and restart from the overlay: the level again starts paused, with none
    // of the state above.
    ASSERT_TRUE(session.Click("continueBtn"));
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    planted.Plant();
    session.Tap(Engine::KeyCode::Escape);
    ASSERT_GT(planted.updaterRuns, 0) << "planted callbacks run in their own scene";
    ASSERT_TRUE(session.Click("restartBtn"));
    EXPECT_EQ(SceneManager::ActiveSceneName(), "GameScene");
    session.Frames(1);
    planted.ExpectGone();
    EXPECT_FALSE(overlay) << "the old overlay went with its scene";
    EXPECT_FALSE(levelPlayer) << "the old level's player went with it";
    EXPECT_NE(Player::Instance(), nullptr);
    EXPECT_NE(UI_Controls::Instance(), nullptr);
    EXPECT_TRUE(OverlayShown());
    EXPECT_EQ(Time::TimeScale(), 0.0f);

    // The room once more: a new player and camera, and only the new rigs.
    planted.Plant();
    ASSERT_TRUE(session.Load("PlayerTestRoom"));
    session.Frames(2);
    planted.ExpectGone();
    ASSERT_NE(Player::Instance(), nullptr);
    ASSERT_NE(CameraFollow::Instance(), nullptr);
    EXPECT_EQ(V_Object::instanceList->size(), roomObjects);
}

TEST(SceneState, ANewRunStartsWithoutTheLastRunsInputAndTimeScale) {
    {
        TestSupport::GameSession first;
        ASSERT_TRUE(first.Load("PlayerTestRoom"));
        Engine::Input::BeginFrame();
        Engine::Input::SetKey(Engine::KeyCode::W, true);
        Engine::Input::SetPointerButton(0, true);
        first.Frames(1);
        Time::SetTimeScale(0.0f);
        ASSERT_TRUE(Engine::Input::GetKey(Engine::KeyCode::W));
    }
    TestSupport::GameSession second;
    EXPECT_FALSE(Engine::Input::GetKey(Engine::KeyCode::W));
    EXPECT_FALSE(Engine::Input::GetPointerButton(0));
    EXPECT_EQ(Time::TimeScale(), 1.0f);
}

}  // namespace
