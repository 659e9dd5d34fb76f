// A scene with a level map, loaded as the game loads scenes: the tile map and the placed objects
// are built under the level object, the scene's own objects are moved and set, references run
// both ways; a bad map, or one that cannot be played through, fails the load with one line.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/tilemap/TileMap.h"
#include "game/flow/Puuo.h"
#include "game/flow/PuuoButton.h"
#include "tests/support/GameSession.h"
#include "tests/support/TempContent.h"
#include "tests/unit/level/LevelFixture.h"

namespace {

using namespace LevelFixture;
using Engine::SceneObject;

// The build's content root seen through a temporary one that adds the test's own maps and scenes.
class LevelMapTest : public ::testing::Test {
protected:
    // Links the entries of the folder ROLLFIRE_CONTENT names into the temporary root, then adds
    // the test scene. The variable must name an existing folder.
    LevelMapTest() {
        const char* built = std::getenv("ROLLFIRE_CONTENT");
        for (const auto& entry : std::filesystem::directory_iterator(built)) {
            std::string name = entry.path().filename().string();
            // The test writes its own files into these two folders; through a link, the writes
            // would land in the build's content.
            if (name != "levels" && name != "scenes")
                std::filesystem::create_directory_symlink(entry.path(), std::filesystem::path(content.Root()) / name);
        }
        // With the level object off the origin, a placement that ignores its position gives wrong
        // numbers below. The map named here exists only once LoadWith has written it.
        content.Write("scenes/Test.json", R"({"objects": [
            {"name": "Level", "position": [100, 50], "components": [{"type": "LevelMap", "map": "levels/room.tmj"}]},
            {"name": "Player", "position": [0, 0, -1], "components": [{"type": "BoxCollider2D"}, {"type": "Puuo"}]}]})");
    }

    // A playable room of 8 × 5 cells. An object's third value is empty, a template name or, with a
    // leading slash, the path of an object already in the scene. Rows count from the top: row 3 is
    // centred at y = (5 − 1 − 3) × 10 + 5 = 15.
    static MapFixture Room() {
        MapFixture f;
        f.rows = {"########", "#......#", "#......#", "#......#", "########"};
        // References go by id (the line's parent 3 is the crate), but the broken cases below pick
        // objects by index, one less than the id, so the order here matters.
        f.objects = {
            {1, "", "/Player", 1, 2, Json::array({Prop("BoxCollider2D.isTrigger", true)})},
            {2, "Goal", "", 6, 1, Json::array({Prop("Star", true)})},
            {3, "Crate", "", 3, 3,
             Json::array({Prop("SpriteRenderer.sprite", "Level#PropCrate"), Prop("BoxCollider2D", true), Prop("layer", "Wall")}), 1, 0.5f},
            {4, "Line", "pfPowerLine", 4, 3, Json::array({ObjectProp("parent", 3)})},
            {5, "Button", "", 2, 1, Json::array({ObjectProp("PuuoButton.puuo", 1), Prop("PuuoButton.action", "Pause"), Prop("Button_UI", true)})},
        };
        return f;
    }

    // Replaces the map of any earlier call before loading the scene that names it, so one test can
    // try several maps in turn.
    bool LoadWith(const MapFixture& map, std::string& error) {
        content.Write("levels/room.tmj", map.ToTiled().dump());
        return Engine::SceneManager::LoadSceneFileNow(content.Root() + "/scenes/Test.json", error);
    }

    TestSupport::GameSession session;
    TestSupport::TempContent content;
};

TEST_F(LevelMapTest, TheMapIsBuiltUnderTheLevelObjectAndChangesTheScene) {
    std::string error;
    ASSERT_TRUE(LoadWith(Room(), error)) << error;
    session.Frames(2);

    SceneObject* tiles = SceneObject::Find("/Level/Tiles");
    ASSERT_NE(tiles, nullptr);
    auto* tileMap = tiles->GetComponent<Engine::TileMap>();
    ASSERT_NE(tileMap, nullptr);
    EXPECT_EQ(tileMap->Grid().Columns(), 8);
    // The walls look the same upside down, so these cells cannot show a flipped row order; the
    // crate's y below does.
    EXPECT_EQ(tileMap->Grid().At(0, 0), Engine::TileKind::Wall);
    EXPECT_EQ(tileMap->Grid().At(1, 1), Engine::TileKind::Floor);
    EXPECT_NE(tileMap->Colliders(), nullptr);

    // Cell (3, 3) of a 5-row map: centre (35, 15), plus the level object's (100, 50).
    SceneObject* crate = SceneObject::Find("/Level/Objects/Crate");
    ASSERT_NE(crate, nullptr);
    EXPECT_FLOAT_EQ(crate->GetTransform().Position().x, 135);
    EXPECT_FLOAT_EQ(crate->GetTransform().Position().y, 65);
    EXPECT_EQ(crate->Layer(), Engine::Layers::NameToLayer("Wall"));
    // The crate has no template: its components come from its map properties alone.
    ASSERT_NE(crate->GetComponent<Engine::SpriteRenderer>(), nullptr);
    EXPECT_NE(crate->GetComponent<Engine::SpriteRenderer>()->sprite, nullptr);
    auto* box = crate->GetComponent<Engine::BoxCollider2D>();
    ASSERT_NE(box, nullptr);
    // The crate is 1 × 0.5 cells, at 10 units a cell.
    EXPECT_FLOAT_EQ(box->Size().x, 10);
    EXPECT_FLOAT_EQ(box->Size().y, 5);

    SceneObject* line = SceneObject::Find("/Level/Objects/Crate/Line");
    ASSERT_NE(line, nullptr);
    // The line hangs under the crate but keeps the place of its own cell: column 4 is centred at
    // 45, plus the level's 100. Taken as an offset from the crate, it would be 180.
    EXPECT_FLOAT_EQ(line->GetTransform().Position().x, 145);

    // The scene's own player: moved to its Tiled place (z kept), its field set; and referred to.
    SceneObject* player = SceneObject::Find("/Player");
    ASSERT_NE(player, nullptr);
    EXPECT_FLOAT_EQ(player->GetTransform().Position().x, 115);
    EXPECT_FLOAT_EQ(player->GetTransform().Position().y, 75);
    EXPECT_FLOAT_EQ(player->GetTransform().Position().z, -1);
    EXPECT_TRUE(player->GetComponent<Engine::BoxCollider2D>()->IsTrigger());
    SceneObject* button = SceneObject::Find("/Level/Objects/Button");
    ASSERT_NE(button, nullptr);
    // The button refers to map id 1, which stands for the scene's own player, so the reference
    // leads out of the map.
    EXPECT_EQ(button->GetComponent<PuuoButton>()->puuo.Get(), player->GetComponent<Puuo>());
}

TEST_F(LevelMapTest, ABadMapFailsTheLoadWithOneLine) {
    struct Case {
        const char* what;
        std::function<void(MapFixture&)> breakIt;
        const char* expected;
    };
    // Each case spoils one thing in a sound room. Column 0 puts the goal inside the border wall,
    // and id 99 lies outside the room's ids 1 to 5.
    const Case cases[] = {
        {"a field that does not exist",
         [](MapFixture& f) { f.objects[2].properties.push_back(Prop("SpriteRenderer.nosuch", 1)); },
         "levels/room.tmj: object '/Level/Objects/Crate', component 'SpriteRenderer', field 'nosuch': no such field"},
        {"a value of the wrong kind", [](MapFixture& f) { f.objects[2].properties.push_back(Prop("BoxCollider2D.size", "big")); },
         "field 'size'"},
        {"an unknown template", [](MapFixture& f) { f.objects[3].type = "pfNothing"; }, "object 'Line' (id 4)"},
        {"an unknown component on a scene object", [](MapFixture& f) { f.objects[0].properties.push_back(Prop("Nothing", true)); },
         "levels/room.tmj: object '/Player (set by map object id 1)', component 'Nothing': unknown component type"},
        {"a level that cannot be played through", [](MapFixture& f) { f.objects[1].column = 0; },
         "the level cannot be played through: levels/room.tmj: layer 'Objects', object 'Goal' (id 2): the goal cannot be reached"},
        {"a reference to no object", [](MapFixture& f) { f.objects[4].properties[0]["value"] = 99; },
         "object 'Button' (id 5): refers to object id 99, which is not on the map"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MapFixture map = Room();
        c.breakIt(map);
        std::string error;
        EXPECT_FALSE(LoadWith(map, error));
        // The message is checked in two parts: where the scene names the map, then what is wrong
        // inside it. Both are searched for, not compared whole, so other text may surround them.
        EXPECT_NE(error.find("scenes/Test.json: object '/Level', component 'LevelMap', field 'map': "), std::string::npos) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

TEST_F(LevelMapTest, AMissingSceneObjectIsLoggedAndTheMapNotBuilt) {
    MapFixture map = Room();
    // The ghost stands on a free floor cell with an unused id, so the missing scene object is the
    // only thing wrong.
    map.objects.push_back({6, "Ghost", "/Nobody", 1, 1});
    std::string error;
    Engine::LogCapture log;
    // Unlike a bad map, this does not fail the load: the scene comes up, and the log tells why the
    // map is absent.
    ASSERT_TRUE(LoadWith(map, error)) << error;
    EXPECT_TRUE(log.Contains("the scene has no object '/Nobody'"));
    EXPECT_EQ(SceneObject::Find("/Level/Objects/Crate"), nullptr);
}

}  // namespace
