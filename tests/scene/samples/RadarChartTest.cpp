// The stats radar chart sample: the statistics' clamping and events, the chart's vertices for the
// starting statistics, the panel's buttons at both ends of the range, and one mesh held at a time.

#include <cmath>
#include <memory>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasMeshRenderer.h"
#include "engine/ui/Text.h"
#include "game/kit/Button_UI.h"
#include "game/samples/radar/RadarChart_Testing.h"
#include "game/samples/radar/Stats.h"
#include "game/samples/radar/UI_StatsRadarChart.h"
#include "tests/scene/samples/SamplesFixture.h"

namespace {

using Type = Stats::Type;

TEST(RadarStats, AmountsAreClampedAndEveryChangeIsAnnounced) {
    Stats stats(25, -3, 5, 10, 15);
    const int expected[] = {20, 0, 5, 10, 15};
    for (int k = 0; k < 5; ++k) EXPECT_EQ(stats.GetStatAmount(static_cast<Type>(k)), expected[k]) << k;
    EXPECT_FLOAT_EQ(stats.GetStatAmountNormalized(Type::Health), 0.75f);

    int raised = 0;
    const void* sender = nullptr;
    stats.OnStatsChanged.Subscribe([&](const void* s, const Engine::EventArgs&) {
        ++raised;
        sender = s;
    });
    struct Step {
        void (Stats::*change)(Type);
        Type type;
        int after;
    } steps[] = {
        {&Stats::IncreaseStatAmount, Type::Attack, 20},   // at the top: unchanged, still announced
        {&Stats::DecreaseStatAmount, Type::Defence, 0},   // at the bottom likewise
        {&Stats::IncreaseStatAmount, Type::Defence, 1},
        {&Stats::DecreaseStatAmount, Type::Attack, 19},
    };
    for (const Step& s : steps) (stats.*s.change)(s.type);
    EXPECT_EQ(raised, 4);
    EXPECT_EQ(sender, &stats);
    EXPECT_EQ(stats.GetStatAmount(Type::Attack), 19);
    EXPECT_EQ(stats.GetStatAmount(Type::Defence), 1);
    stats.SetStatAmount(Type::Speed, 1000);
    EXPECT_EQ(stats.GetStatAmount(Type::Speed), 20);
    // A type outside the five reads and changes the attack statistic.
    stats.SetStatAmount(static_cast<Type>(9), 3);
    EXPECT_EQ(stats.GetStatAmount(Type::Attack), 3);
    EXPECT_EQ(stats.GetStatAmount(static_cast<Type>(-1)), 3);
}

class RadarChart : public SamplesTest::SamplesFixture {
protected:
    void SetUp() override {
        SamplesFixture::SetUp();
        ASSERT_TRUE(session.Load("StatsRadarChart"));
        session.Frames(2);
        Engine::SceneObject* mesh = Engine::SceneObject::Find("/Canvas/Radar/radarMesh");
        ASSERT_NE(mesh, nullptr);
        renderer = mesh->GetComponent<Engine::CanvasMeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        auto* testing = Engine::SceneObject::Find("/RadarTest")->GetComponent<RadarChart_Testing>();
        ASSERT_TRUE(testing->GetStats());
        stats = testing->GetStats();
    }

    // Vertex k + 1 (statistic k) of the chart now shown.
    Engine::Vector3 Point(int k) const { return renderer->GetMesh()->Vertices()[static_cast<std::size_t>(k + 1)]; }

    std::string PanelText() const {
        return Engine::SceneObject::Find("/Canvas/TestPanel/text")->GetComponent<Engine::Text>()->text;
    }

    // Presses a panel button `times` times.
    void Press(const char* row, const char* button, int times) {
        Engine::SceneObject* b = Engine::SceneObject::Find(std::string("/Canvas/TestPanel/") + row + "/" + button);
        ASSERT_NE(b, nullptr);
        // The panel's buttons share names across rows, so they are pressed by their kit button.
        for (int i = 0; i < times; ++i) b->GetComponent<Quillfen::Utils::Button_UI>()->OnClick();
    }

    Engine::CanvasMeshRenderer* renderer = nullptr;
    std::shared_ptr<Stats> stats;
};

TEST_F(RadarChart, StartingChartHasTheCentreAndFivePointsClockwiseFromTheTop) {
    const Engine::MeshRef& mesh = renderer->GetMesh();
    ASSERT_TRUE(mesh);
    ASSERT_EQ(mesh->VertexCount(), 6);
    EXPECT_EQ(mesh->Triangles(), (std::vector<int>{0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 5, 0, 5, 1}));
    EXPECT_EQ(mesh->Uv()[0], (Engine::Vector2{0, 0}));
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(mesh->Uv()[static_cast<std::size_t>(k)], (Engine::Vector2{1, 1}));
    EXPECT_EQ(mesh->Vertices()[0], (Engine::Vector3{0, 0, 0}));
    // (10, 2, 5, 10, 15) of 20 along up turned clockwise by 0°, 72°, 144°, 216° and 288°.
    struct Expected {
        float x, y;
    } points[] = {
        {0.0f, 72.5f},                  // attack 10: the top
        {13.79f, 4.481f},               // defence 2: 14.5 along 72°
        {21.31f, -29.33f},              // speed 5: 36.25 along 144°
        {-42.61f, -58.65f},             // mana 10: 72.5 along 216°
        {-103.43f, 33.61f},             // health 15: 108.75 along 288°
    };
    for (int k = 0; k < 5; ++k) {
        EXPECT_NEAR(Point(k).x, points[k].x, 0.01f) << k;
        EXPECT_NEAR(Point(k).y, points[k].y, 0.01f) << k;
        EXPECT_EQ(Point(k).z, 0.0f);
    }
    EXPECT_EQ(renderer->MaterialCount(), 1);
    EXPECT_TRUE(renderer->GetMaterial(0));
    EXPECT_TRUE(renderer->GetTexture()) << "the radar texture";
    EXPECT_EQ(PanelText(), "ATTACK: 10\nDEFENCE: 2\nSPEED: 5\nMANA: 10\nHEALTH: 15");
}

TEST_F(RadarChart, ButtonsClampAtZeroAndTwentyAndStillRedraw) {
    struct Case {
        const char* row;
        const char* button;
        int presses;
        Type type;
        int amount;
        float radius;
    } cases[] = {
        {"health", "incBtn", 9, Type::Health, 20, 145.0f},   // 15 + 9 stops at 20: the full radius
        {"defence", "decBtn", 5, Type::Defence, 0, 0.0f},    // 2 - 5 stops at 0: the centre
        {"attack", "incBtn", 1, Type::Attack, 11, 79.75f},
        {"speed", "decBtn", 1, Type::Speed, 4, 29.0f},
        {"mana", "incBtn", 30, Type::Mana, 20, 145.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.row) + "/" + c.button);
        Press(c.row, c.button, c.presses);
        EXPECT_EQ(stats->GetStatAmount(c.type), c.amount);
        EXPECT_NEAR(Point(static_cast<int>(c.type)).Magnitude(), c.radius, 0.01f);
    }
    EXPECT_EQ(PanelText(), "ATTACK: 11\nDEFENCE: 0\nSPEED: 4\nMANA: 20\nHEALTH: 20");

    // At the top, another press changes nothing but still builds a new chart and rewrites the text.
    std::weak_ptr<Engine::Mesh> before = renderer->GetMesh();
    Engine::SceneObject::Find("/Canvas/TestPanel/text")->GetComponent<Engine::Text>()->text = "stale";
    Press("health", "incBtn", 1);
    EXPECT_EQ(stats->GetStatAmount(Type::Health), 20);
    EXPECT_TRUE(before.expired()) << "redrawn";
    EXPECT_EQ(PanelText(), "ATTACK: 11\nDEFENCE: 0\nSPEED: 4\nMANA: 20\nHEALTH: 20");
}

TEST_F(RadarChart, TheButtonsAnswerClicksOnScreen) {
    ASSERT_TRUE(session.Click("incBtn"));  // the first row's: attack
    EXPECT_EQ(stats->GetStatAmount(Type::Attack), 11);
    ASSERT_TRUE(session.Click("decBtn"));
    EXPECT_EQ(stats->GetStatAmount(Type::Attack), 10);
}

TEST_F(RadarChart, AHundredRebuildsHoldOneMesh) {
    std::vector<std::weak_ptr<Engine::Mesh>> meshes;
    for (int i = 0; i < 100; ++i) {
        Press(i % 2 == 0 ? "speed" : "mana", i % 3 == 0 ? "decBtn" : "incBtn", 1);
        meshes.push_back(renderer->GetMesh());
    }
    int alive = 0;
    for (const auto& m : meshes) alive += m.expired() ? 0 : 1;
    EXPECT_EQ(alive, 1);
}

}  // namespace
