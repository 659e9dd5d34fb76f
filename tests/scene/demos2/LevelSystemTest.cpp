// The level system sample: experience carried across levels, one event per level gained, the last
// level's full bar, and the scene's buttons, keys, bar and banner.

#include <climits>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/samples/levels/LevelSystem.h"
#include "game/samples/levels/LevelSystemDemo.h"
#include "tests/scene/samples/SamplesFixture.h"

namespace {

using Samples::LevelSystem;
using Samples::LevelSystemDemo;

// Checks the experience arithmetic on a bare level system first, then as a player sees it. The
// table feeds grants to a fresh system per case and counts both events through subscribed lambdas;
// the scene test sends clicks and key taps to the demo component and reads back the texts, the
// bar's fill and the banner. In the scene test each grant builds on the ones before it, so the
// expected numbers hold only in the written order.
TEST(LevelSystem, ExperienceCarriesIntoTheNextLevelsWithOneEventPerLevel) {
    struct Case {
        const char* name;
        std::vector<int> grants;
        int level, experience, levelUps, experienceEvents;
    } cases[] = {
        {"nothing", {0, -50}, 1, 0, 0, 0},
        {"short of a level", {99}, 1, 99, 0, 1},
        {"exactly a level", {100}, 2, 0, 1, 1},
        {"two levels at once", {260}, 3, 10, 2, 1},          // 100 + 150, 10 over
        {"in steps", {60, 60, 60, 60}, 2, 140, 1, 4},       // 240 - 100; level 2 needs 150
        {"past the last level", {INT_MAX, 5}, LevelSystem::MAX_LEVEL, 0, LevelSystem::MAX_LEVEL - 1, 1},
    };
    for (const Case& c : cases) {
        LevelSystem levels;
        int levelUps = 0, experienceEvents = 0;
        levels.OnLevelChanged.Subscribe([&](const void*, const Engine::EventArgs&) { ++levelUps; });
        levels.OnExperienceChanged.Subscribe([&](const void*, const Engine::EventArgs&) { ++experienceEvents; });
        // Experience events count effective grants, not levels: 260 at once gives two level events
        // but one experience event. Grants of 0 or less raise neither, and neither does the 5 that
        // follows INT_MAX, since the last level is already reached.
        for (int grant : c.grants) levels.AddExperience(grant);
        EXPECT_EQ(levels.GetLevel(), c.level) << c.name;
        EXPECT_EQ(levels.GetExperience(), c.experience) << c.name;
        EXPECT_EQ(levelUps, c.levelUps) << c.name;
        EXPECT_EQ(experienceEvents, c.experienceEvents) << c.name;
    }
    EXPECT_EQ(LevelSystem::ExperienceToNextLevel(1), 100);
    // The need grows by 50 a level from 100, so level 4 asks for 100 + 3 * 50 = 250.
    EXPECT_EQ(LevelSystem::ExperienceToNextLevel(4), 250);
    EXPECT_EQ(LevelSystem::ExperienceToNextLevel(LevelSystem::MAX_LEVEL), 0);
    LevelSystem top;
    top.AddExperience(INT_MAX);
    // At the last level both the experience and the need are 0, so the full bar cannot come from
    // dividing one by the other.
    EXPECT_FLOAT_EQ(top.GetExperienceNormalized(), 1.0f);
}

class LevelScene : public SamplesTest::SamplesFixture {
protected:
    void SetUp() override {
        SamplesFixture::SetUp();
        ASSERT_TRUE(session.Load("LevelSystem"));
        session.Frames(1);
        demo = Engine::SceneObject::Find("/Canvas/Levels")->GetComponent<LevelSystemDemo>();
        ASSERT_NE(demo, nullptr);
    }
    std::string TextOf(const char* name) const {
        return Engine::SceneObject::Find(std::string("/Canvas/Levels/") + name)->GetComponent<Engine::Text>()->text;
    }
    float Fill() const { return Engine::SceneObject::Find("/Canvas/Levels/BarFill")->GetComponent<Engine::Image>()->fillAmount; }

    LevelSystemDemo* demo = nullptr;
};

TEST_F(LevelScene, ButtonsAndKeysFillTheBarAndALevelUpShowsTheBannerForAMoment) {
    ASSERT_TRUE(session.Click("Grant50"));
    EXPECT_FLOAT_EQ(Fill(), 0.5f);
    EXPECT_EQ(TextOf("ExperienceText"), "50 / 100 XP");
    EXPECT_FALSE(demo->BannerShown());
    session.Tap(Engine::KeyCode::C);  // +50: level 2
    session.Tap(Engine::KeyCode::X);  // +10
    EXPECT_EQ(demo->GetLevelSystem().GetLevel(), 2);
    EXPECT_EQ(TextOf("LevelText"), "2");
    EXPECT_EQ(TextOf("ExperienceText"), "10 / 150 XP");
    EXPECT_NEAR(Fill(), 10.0f / 150.0f, 1e-6f);
    EXPECT_EQ(demo->LevelUps(), 1);
    EXPECT_TRUE(demo->BannerShown());
    session.Frames(static_cast<int>(LevelSystemDemo::BANNER_SECONDS * 60) + 2);
    EXPECT_FALSE(demo->BannerShown());

    // A second level-up while the banner is up keeps it up for its own full time.
    ASSERT_TRUE(session.Click("Grant250"));  // 260 of 150: level 3, 110 of 200
    session.Frames(60);
    ASSERT_TRUE(session.Click("Grant250"));  // 360 of 200: level 4, 160 of 250
    session.Frames(60);
    // At least 120 frames have passed since the first grant but only about 60 since the second.
    // The check after 40 more frames finds the banner gone about 100 frames after a level-up, so
    // here only a restarted countdown can still hold it up.
    EXPECT_TRUE(demo->BannerShown());
    EXPECT_EQ(demo->GetLevelSystem().GetLevel(), 4);
    EXPECT_EQ(demo->LevelUps(), 3);
    session.Frames(40);
    EXPECT_FALSE(demo->BannerShown());
}

}  // namespace
