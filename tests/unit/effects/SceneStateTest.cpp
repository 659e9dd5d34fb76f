/*
 * Checks that the static registries and handler instances of the effects do not outlive their
 * scene or runtime. Fight fills them, then a scene load or a new Runtime has to empty them. After
 * a load, ExpectFreshFlashAndDrops adds effects again and checks that they start from the first
 * slot and the first drawing order. Fight calls through the blood handler, Mesh_Top and
 * Mesh_Blood, so these must exist before it runs.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/WorldText.h"
#include "engine/scene/SceneManager.h"
#include "game/effects/BloodParticleSystemHandler.h"
#include "game/effects/Blood_Handler.h"
#include "game/effects/DamagePopup.h"
#include "game/effects/Generic_Mesh_Script.h"
#include "game/effects/ShellParticleSystemHandler.h"
#include "game/effects/Shoot_Flash.h"
#include "tests/unit/effects/EffectsFixture.h"

namespace {

constexpr int POPUP_BASE_ORDER = 30000;  // the popup template's own sorting order

// The effects' registries and handler instances belong to the scene: the next scene, a reload of
// the same scene and a new run all start without what the last one left behind.
class EffectsSceneState : public EffectsTest::EffectsFixture {
protected:
    void Load(const std::string& name) {
        std::string error;
        // A failed ASSERT_TRUE leaves this helper but not the calling test, which goes on with its
        // next statement.
        ASSERT_TRUE(Engine::SceneManager::LoadSceneNow(name, error)) << error;
    }

    // A fight's leftovers: drops and flashes in flight, handlers and meshes registered.
    void Fight() {
        BloodParticleSystemHandler::Instance->SpawnBlood({0, 0, 0}, {1, 0, 0});
        Blood_Handler::SpawnBlood({0, 0, 0}, {0, 1, 0});
        Shoot_Flash::AddFlash({1, 1, 0});
        Shoot_Flash::AddFlash({2, 1, 0});
        // Two popups move the drawing order on, so a count that survived the scene would give the
        // next popup a higher order than base + 1.
        ASSERT_NE(DamagePopup::Create({0, 0, 0}, 5, false), nullptr);
        ASSERT_NE(DamagePopup::Create({0, 0, 0}, 6, false), nullptr);
        Frames(1);
        ASSERT_FALSE(Blood_Handler::InstanceList().empty());
        ASSERT_EQ(Shoot_Flash::ShootList().size(), 2u);
    }

    static void ExpectFreshFlashAndDrops() {
        EXPECT_TRUE(Blood_Handler::InstanceList().empty());
        EXPECT_TRUE(Shoot_Flash::ShootList().empty());
        Shoot_Flash::AddFlash({1, 1, 0});
        ASSERT_EQ(Shoot_Flash::ShootList().size(), 1u);
        // Fight used two slots for its flashes, so an index carried over from the old mesh would
        // not be 0.
        EXPECT_EQ(Shoot_Flash::ShootList()[0].index, 0) << "the new scene's own Mesh_Top";
        Blood_Handler::SpawnBlood({0, 0, 0}, {0, 1, 0});
        EXPECT_EQ(Blood_Handler::InstanceList().size(), 5u);
        // Popups count their drawing order from the template's own again.
        DamagePopup* popup = DamagePopup::Create({0, 0, 0}, 7, false);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->Owner().GetComponent<Engine::WorldText>()->sortingOrder, POPUP_BASE_ORDER + 1);
    }
};

TEST_F(EffectsSceneState, TwoScenesInARowAndARestartStartClean) {
    content.Write("scenes/Fight.json",
                  R"({"objects": [{"template": "BloodParticleSystem"}, {"template": "ShellParticleSystem"},
                                                       {"template": "Mesh_Top"}, {"template": "Mesh_Blood"}]})");
    // This scene has the two meshes the fresh-start checks draw into but no particle systems, so a
    // handler instance still set after loading it must be a leftover.
    content.Write("scenes/Quiet.json", R"({"objects": [{"template": "Mesh_Top"}, {"template": "Mesh_Blood"}]})");
    Load("Fight");
    Fight();
    Load("Quiet");
    EXPECT_FALSE(BloodParticleSystemHandler::Instance) << "no blood system in this scene";
    EXPECT_FALSE(ShellParticleSystemHandler::Instance);
    {
        Engine::LogCapture log;
        EXPECT_EQ(Generic_Mesh_Script::GetMeshScript("Mesh_Dirt"), nullptr);
    }
    ExpectFreshFlashAndDrops();

    Load("Fight");
    Fight();
    // Loading the scene that is already current must rebuild it, not keep its handlers, drops and
    // used quads.
    Load("Fight");  // a restart of the same scene
    ASSERT_TRUE(BloodParticleSystemHandler::Instance);
    EXPECT_TRUE(BloodParticleSystemHandler::Instance->SingleList().empty());
    EXPECT_EQ(BloodParticleSystemHandler::Instance->GetMeshParticleSystem()->QuadIndex(), 0);
    ExpectFreshFlashAndDrops();
}

TEST_F(EffectsSceneState, ANewRunStartsWithoutTheLastRunsEffects) {
    Spawn("Mesh_Top");
    Spawn("Mesh_Blood");
    Spawn("BloodParticleSystem");
    Fight();
    {
        // The fixture's own runtime is still alive here, so it is the construction of a second one
        // that has to clear the effects.
        Engine::Runtime next;
        EXPECT_FALSE(BloodParticleSystemHandler::Instance);
        EXPECT_TRUE(Blood_Handler::InstanceList().empty());
        EXPECT_TRUE(Shoot_Flash::ShootList().empty());
        Engine::LogCapture log;
        EXPECT_EQ(Generic_Mesh_Script::GetMeshScript("Mesh_Top"), nullptr);
    }
}

}  // namespace
