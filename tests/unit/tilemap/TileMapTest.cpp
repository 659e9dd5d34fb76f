// The tile map component from scene data: its meshes, its merged wall colliders and their layer.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/setup/EngineSystems.h"
#include "app/drivers/HeadlessDriver.h"
#include "engine/scene/Layers.h"
#include "engine/scene/LoadContext.h"
#include "engine/scene/LoadError.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneObject.h"
#include "engine/tilemap/TileMap.h"

namespace {

using namespace Engine;

class TileMapTest : public ::testing::Test {
protected:
    TileMapTest() {
        EngineOptions options;
        options.headless = true;
        InstallEngineSystems(runtime, options);
        RegisterEngineComponents();
        EXPECT_TRUE(Layers::Load());
    }

    TileMap* Load(const std::string& componentJson) {
        LoadContext context("test.json");
        SceneBuilder builder(context);
        builder.BuildAll(nlohmann::json::parse(R"([{"name": "Room", "position": [-20, -10], "components": [)" +
                                               componentJson + "]}]"));
        context.ResolveReferences(builder.Roots());
        runtime.GetWorld().Adopt(builder.TakeObjects());
        return SceneObject::Find("Room")->GetComponent<TileMap>();
    }

    void Step() { StepHeadlessFrame(runtime, frame++, 1.0f / 60.0f, nullptr); }

    Runtime runtime;
    long frame = 0;
};

// A 6 × 4 room: a wall ring and one inner wall cell.
const char* ROOM = R"({"type": "TileMap", "tileSize": 10, "rows": ["######", "#..#.#", "#....#", "######"]})";

TEST_F(TileMapTest, OneMeshPerLayerWithAQuadPerTile) {
    TileMap* map = Load(ROOM);
    ASSERT_NE(map, nullptr);
    // 7 floor cells; 17 wall cells; a side under every wall cell whose lower neighbour is not a
    // wall: 3 in the top row, the inner wall, and the 6 of the bottom row (empty below).
    EXPECT_EQ(map->FloorMesh()->VertexCount(), 7 * 4);
    EXPECT_EQ(map->WallTopMesh()->VertexCount(), 17 * 4);
    EXPECT_EQ(map->WallSideMesh()->VertexCount(), (3 + 1 + 6) * 4);
    EXPECT_EQ(map->FloorMesh()->Triangles().size(), 7u * 6u);
}

TEST_F(TileMapTest, FloorVariationIsSlightAndRepeatable) {
    TileMap* map = Load(ROOM);
    const auto& colors = map->FloorMesh()->Colors();
    bool varied = false;
    for (const Color& c : colors) {
        EXPECT_NEAR(c.r, 1.0f, TileMap::FLOOR_VARIATION + 1e-6f);
        varied = varied || std::abs(c.r - colors[0].r) > 1e-4f;
    }
    EXPECT_TRUE(varied);
    std::vector<Color> first = colors;
    SceneObject::Find("Room")->SetName("Old");
    TileMap* again = Load(ROOM);
    EXPECT_EQ(again->FloorMesh()->Colors(), first) << "same seed, same floor";
}

TEST_F(TileMapTest, WallsMergeIntoFewRectanglesOnTheWallLayer) {
    TileMap* map = Load(ROOM);
    SceneObject* colliders = map->Colliders();
    ASSERT_NE(colliders, nullptr);
    EXPECT_EQ(colliders->Layer(), Layers::NameToLayer("Wall"));
    auto* walls = colliders->GetComponent<WallGeometryCollider2D>();
    ASSERT_NE(walls, nullptr);
    // 17 cells: the bottom row, the two side columns up to the top, the inner column up to the
    // top, and the two pieces of the top row left between them.
    EXPECT_EQ(walls->Rects().size(), 6u);
    Step();
    // The inner wall is cell (3, 1) of the rows as written: x 30…40 and y 20…30 from the origin
    // (−20, −10), so it starts at x = 10 in the world.
    RaycastHit2D hit = Physics2D::Raycast({-5, 15}, {1, 0}, 100);
    ASSERT_NE(hit.collider, nullptr);
    EXPECT_NEAR(hit.point.x, 10.0f, 0.05f);
    RaycastHit2D wall = Physics2D::Raycast({0, 5}, {1, 0}, 100);
    ASSERT_NE(wall.collider, nullptr);
    EXPECT_NEAR(wall.point.x, 30.0f, 0.05f) << "the right wall column starts at x = 50 − 20";
}

TEST_F(TileMapTest, TileIdsAndACustomLegend) {
    TileMap* ids = Load(R"({"type": "TileMap", "tileSize": 5, "tiles": [2, 2, 1, 1], "columns": 2})");
    EXPECT_EQ(ids->Grid().At(0, 0), TileKind::Wall);
    EXPECT_EQ(ids->FloorMesh()->VertexCount(), 8);
    SceneObject::Find("Room")->SetName("Old");
    TileMap* legend = Load(R"({"type": "TileMap", "rows": ["WF"], "legend": {"W": "Wall", "F": "Floor"}})");
    EXPECT_EQ(legend->Grid().At(0, 0), TileKind::Wall);
    EXPECT_EQ(legend->Grid().At(1, 0), TileKind::Floor);
}

TEST_F(TileMapTest, BadLegendIsALoadError) {
    EXPECT_THROW(Load(R"({"type": "TileMap", "rows": ["#"], "legend": {"##": "Wall"}})"), LoadError);
    EXPECT_THROW(Load(R"({"type": "TileMap", "rows": ["#"], "legend": {"#": "Lava"}})"), LoadError);
}

TEST_F(TileMapTest, AGridThatCannotBeBuiltFailsTheLoadNamingTheField) {
    struct Case {
        const char* component;
        const char* fragment;
    };
    const Case cases[] = {
        {R"({"type": "TileMap", "rows": ["###", "#.", "###"]})",
         "test.json: object '/Room', component 'TileMap', field 'rows': row 1 has 2 cells, row 0 has 3"},
        {R"({"type": "TileMap", "rows": ["#", "###"]})", "field 'rows': row 1 has 3 cells, row 0 has 1"},
        {R"({"type": "TileMap", "rows": ["#x#"], "legend": {"#": "Wall"}})", "field 'rows': row 0 column 1: character 'x'"},
        {R"({"type": "TileMap", "tiles": [2, 2, 1], "columns": 2})", "field 'tiles': the tile list must fill whole rows"},
        {R"({"type": "TileMap", "tiles": [2, 7], "columns": 2})", "field 'tiles': tile 1: unknown id 7"},
    };
    for (const Case& c : cases) {
        try {
            Load(c.component);
            ADD_FAILURE() << "loaded: " << c.component;
        } catch (const LoadError& e) {
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(SceneObject::Find("Room"), nullptr) << "nothing of a failed load goes live";
}

}  // namespace
