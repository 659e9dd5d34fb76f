// The heart-based health sample: hearts of two points each read full, half or empty from the kit's
// health, and the scene's buttons and keys take and give half a heart, clamped, with the hearts'
// sprites and the text following.

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/samples/hearts/HeartsHealthDemo.h"
#include "tests/scene/samples/SamplesFixture.h"

namespace {

using Samples::HeartsHealthDemo;

TEST(Hearts, EachHeartIsFullHalfOrEmptyFromTheHealthPoints) {
    struct Case {
        int health, hearts;
        const char* shown;
    } cases[] = {
        {10, 5, "FFFFF"}, {9, 5, "FFFFH"}, {5, 5, "FFHEE"}, {4, 5, "FFEEE"}, {1, 5, "HEEEE"},
        {0, 5, "EEEEE"},  {-3, 3, "EEE"},  {12, 3, "FFF"},  {3, 1, "F"},
    };
    for (const Case& c : cases) EXPECT_EQ(HeartsHealthDemo::HeartsText(c.health, c.hearts), c.shown) << c.health;
}

class HeartScene : public SamplesTest::SamplesFixture {
protected:
    void SetUp() override {
        SamplesFixture::SetUp();
        ASSERT_TRUE(session.Load("HeartHealth"));
        session.Frames(1);
        demo = Engine::SceneObject::Find("/Canvas/Hearts")->GetComponent<HeartsHealthDemo>();
        ASSERT_NE(demo, nullptr);
    }
    std::string SpriteOf(int heart) const {
        auto* image = Engine::SceneObject::Find("/Canvas/Hearts/Heart" + std::to_string(heart))->GetComponent<Engine::Image>();
        return image->sprite ? image->sprite->Name() : "";
    }
    std::string State() const { return Engine::SceneObject::Find("/Canvas/Hearts/State")->GetComponent<Engine::Text>()->text; }

    HeartsHealthDemo* demo = nullptr;
};

TEST_F(HeartScene, DamageAndHealMoveByHalfHeartsWithinTheRow) {
    EXPECT_EQ(demo->Health().GetHealth(), 10);
    EXPECT_EQ(State(), "5 of 5 hearts");
    for (int k = 0; k < 3; ++k) ASSERT_TRUE(session.Click("Damage"));
    EXPECT_EQ(demo->Health().GetHealth(), 7);
    EXPECT_EQ(SpriteOf(2), "HeartFull");
    EXPECT_EQ(SpriteOf(3), "HeartHalf");
    EXPECT_EQ(SpriteOf(4), "HeartEmpty");
    EXPECT_EQ(State(), "3.5 of 5 hearts");
    session.Tap(Engine::KeyCode::H);
    EXPECT_EQ(SpriteOf(3), "HeartFull");
    for (int k = 0; k < 4; ++k) session.Tap(Engine::KeyCode::H);  // clamps at the top
    EXPECT_EQ(demo->Health().GetHealth(), 10);
    for (int k = 0; k < 12; ++k) session.Tap(Engine::KeyCode::D);  // and at the bottom
    EXPECT_EQ(demo->Health().GetHealth(), 0);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(SpriteOf(k), "HeartEmpty") << k;
    EXPECT_EQ(State(), "Out of hearts: heal to come back");
    ASSERT_TRUE(session.Click("Heal"));
    EXPECT_EQ(SpriteOf(0), "HeartHalf");
    EXPECT_EQ(State(), "0.5 of 5 hearts");
}

}  // namespace
