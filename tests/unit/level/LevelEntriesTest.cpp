// Tiled objects to scene data: templates, component fields from properties (lists by index,
// references by object), parents, layer containers, unique names, changes to the scene's own
// objects; and one line naming the object for every property that cannot be meant.

#include <gtest/gtest.h>

#include <functional>

#include "game/level/LevelEntries.h"
#include "tests/unit/level/LevelFixture.h"

namespace {

using namespace LevelFixture;

// Six by four cells with a wall all round: the floor is columns 1 to 4 of rows 1 and 2, and the
// tests place their objects there.
MapFixture Room() {
    MapFixture f;
    f.rows = {"######", "#....#", "#....#", "######"};
    return f;
}

// Returns the first entry with that name, or null. The pointer leads into the list passed in, so
// that list must outlive it.
const Json* Child(const Json& list, const std::string& name) {
    for (const Json& entry : list)
        if (entry.value("name", "") == name) return &entry;
    return nullptr;
}

// The framework builds a new fixture for each test, so each one gets its own content root with the
// templates already written when its body starts.
class LevelEntriesTest : public ::testing::Test {
protected:
    LevelEntriesTest() { WriteTemplates(content); }

    // The second argument is the path of the object the entries will hang under. It shows up as
    // the "/Level" prefix of each reference checked below.
    Level::LevelEntries Entries(const MapFixture& f) {
        Level::LevelModel model;
        std::string error;
        EXPECT_TRUE(Model(f, model, error)) << error;
        return Level::MakeLevelEntries(model, "/Level");
    }

    TestSupport::TempContent content;
};

TEST_F(LevelEntriesTest, TheTileMapComesFirstWithTheMapCells) {
    Level::LevelEntries entries = Entries(Room());
    ASSERT_GE(entries.children.size(), 1u);
    const Json& tiles = entries.children[0];
    EXPECT_EQ(tiles["name"], "Tiles");
    const Json& map = tiles["components"][0];
    EXPECT_EQ(map["type"], "TileMap");
    EXPECT_EQ(map["columns"], 6);
    // The fixture draws 100 pixels per tile, which the model turns into 10 world units.
    EXPECT_EQ(map["tileSize"], 10.0);
    EXPECT_EQ(map["tiles"], Json::parse("[2,2,2,2,2,2, 2,1,1,1,1,2, 2,1,1,1,1,2, 2,2,2,2,2,2]"));
}

TEST_F(LevelEntriesTest, PropertiesBecomeFieldsListsAndReferences) {
    MapFixture f = Room();
    // The numbers given to ObjectProp are object ids from this same list: the arena refers to the
    // anchor (2) and the door (1). Id 0 is how Tiled writes an object property that is not set.
    f.objects = {
        {1, "Door", "tDoor", 2, 1, Json::array({Prop("DoorStartState.startOpen", true), Prop("active", false), Prop("layer", "Door"),
                                                  Prop("note", "ignored"), Prop("scaleX", 2.5)})},
        {2, "Anchor", "", 3, 2},
        {3, "Arena", "tArena", 3, 2,
         Json::array({ObjectProp("BattleSystem.waveArray.0.enemySpawnContainer", 2), Prop("BattleSystem.waveArray.0.time", 0.0),
                      Prop("BattleSystem.waveArray.1.time", 5.0), ObjectProp("BattleSystem.doorAnims", 1),
                      ObjectProp("BattleSystem.startBattleTrigger", 0)})},
        {4, "Marker", "", 1, 1, Json::array({Prop("Star", true), {{"name", "SpriteRenderer.color"}, {"type", "color"}, {"value", "#80ff0000"}}})},
    };
    Level::LevelEntries entries = Entries(f);
    const Json* layer = Child(entries.children, "Objects");
    ASSERT_NE(layer, nullptr);
    const Json* door = Child((*layer)["children"], "Door");
    ASSERT_NE(door, nullptr);
    EXPECT_EQ((*door)["template"], "tDoor");
    // Names such as active, layer and scaleX set the entry itself and do not become components.
    EXPECT_EQ((*door)["active"], false);
    EXPECT_EQ((*door)["layer"], "Door");
    // Only scaleX was given, so the other two axes stay at 1.
    EXPECT_EQ((*door)["scale"], Json::parse("[2.5, 1.0, 1.0]"));
    // Just the overridden field is written. The template's doorColor is not copied in, and the
    // property "note" leaves no trace.
    EXPECT_EQ((*door)["components"], Json::parse(R"([{"type": "DoorStartState", "startOpen": true}])"));
    // Cell (2, 1) of a 4-row map of 10-unit tiles: its centre.
    EXPECT_EQ((*door)["position"], Json::parse("[25.0, 25.0]"));

    const Json* arena = Child((*layer)["children"], "Arena");
    ASSERT_NE(arena, nullptr);
    // The number in a property name picks the list element, so the two properties with index 0
    // merge into one element and index 1 gets its own. The trigger set to id 0 yields no field at
    // all, not a null reference.
    EXPECT_EQ((*arena)["components"], Json::parse(R"([{"type": "BattleSystem",
        "waveArray": [{"enemySpawnContainer": {"ref": "/Level/Objects/Anchor"}, "time": 0.0}, {"time": 5.0}],
        "doorAnims": {"ref": "/Level/Objects/Door"}}])"));

    const Json* marker = Child((*layer)["children"], "Marker");
    ASSERT_NE(marker, nullptr);
    // Tiled's #AARRGGBB becomes #RRGGBBAA; a bool property names a component to add.
    EXPECT_EQ((*marker)["components"], Json::parse(R"([{"type": "Star"}, {"type": "SpriteRenderer", "color": "#ff000080"}])"));
}

TEST_F(LevelEntriesTest, ParentsNestNamesStayUniqueAndTheSceneObjectsAreChanged) {
    MapFixture f = Room();
    f.objects = {
        {1, "Boss", "tBoss", 2, 1},
        {2, "Crate", "", 3, 2, Json::array({ObjectProp("parent", 1), Prop("parentChild", "Stage_1"), Prop("BoxCollider2D", true)}), 1, 0.5f},
        {3, "Gunman", "", 1, 1, Json::array(), 0, 0, "Group/Wave"},
        {4, "Gunman", "", 2, 2, Json::array(), 0, 0, "Group/Wave"},
        {5, "", "/Player", 1, 2, Json::array({ObjectProp("KeyHolder.door", 4)})},
        {6, "Anchor", "", 4, 2},
    };
    // A parent set on a layer applies to the objects in it, so both gunmen end up under the anchor
    // without naming it themselves.
    f.layerProperties.push_back({"Group/Wave", Json::array({ObjectProp("parent", 6)})});
    Level::LevelEntries entries = Entries(f);

    const Json* boss = Child((*Child(entries.children, "Objects"))["children"], "Boss");
    ASSERT_NE(boss, nullptr);
    // The crate is looked up under the boss and not under its layer, because an object's parent
    // decides where its entry goes.
    const Json& crate = (*boss)["children"][0];
    EXPECT_EQ(crate["name"], "Crate");
    // Boss cell (2, 1) has its centre at (25, 25) and crate cell (3, 2) at (35, 15). The
    // difference is (10, -10), as world y grows upwards.
    EXPECT_EQ(crate["position"], Json::parse("[10.0, -10.0]"));  // relative to the boss
    // A plain object's rectangle sizes its box collider.
    EXPECT_EQ(crate["components"], Json::parse(R"([{"type": "BoxCollider2D", "size": [10.0, 5.0]}])"));
    // Stage_1 exists only inside the boss template, so the map entries have no node to nest the
    // crate under. It is placed under the boss and a move records the final parent. Both paths are
    // relative to the level root, without the "/Level" prefix.
    ASSERT_EQ(entries.moves.size(), 1u);
    EXPECT_EQ(entries.moves[0].object, "Objects/Boss/Crate");
    EXPECT_EQ(entries.moves[0].newParent, "Objects/Boss/Stage_1");

    // Group layers nest (the container stays, empty: the layer's parent takes its objects); the
    // second "Gunman" among the same siblings gets its id.
    const Json* group = Child(entries.children, "Group");
    ASSERT_NE(group, nullptr);
    const Json* wave = Child((*group)["children"], "Wave");
    ASSERT_NE(wave, nullptr);
    EXPECT_TRUE((*wave)["children"].empty());
    const Json* anchor = Child((*Child(entries.children, "Objects"))["children"], "Anchor");
    ASSERT_NE(anchor, nullptr);
    // The two keep their map order, so the first gunman has the plain name and the later one is
    // renamed.
    ASSERT_EQ((*anchor)["children"].size(), 2u);
    EXPECT_EQ((*anchor)["children"][0]["name"], "Gunman");
    EXPECT_EQ((*anchor)["children"][1]["name"], "Gunman (id 4)");

    // A type that starts with a slash is the path of an object the scene already has. It produces
    // a change to that object instead of a new entry.
    ASSERT_EQ(entries.changes.size(), 1u);
    EXPECT_EQ(entries.changes[0].path, "/Player");
    // Cell (1, 2) of four rows: x = 1.5 * 10 = 15 and y = (4 - 2.5) * 10 = 15.
    EXPECT_FLOAT_EQ(entries.changes[0].position.x, 15);
    EXPECT_FLOAT_EQ(entries.changes[0].position.y, 15);
    // The reference carries the renamed gunman and the parent taken from the layer, so names and
    // parents must be settled before references are turned into paths.
    EXPECT_EQ(entries.changes[0].components,
              Json::parse(R"j([{"type": "KeyHolder", "door": {"ref": "/Level/Objects/Anchor/Gunman (id 4)"}}])j"));
}

// Each case adds one faulty thing to the same plain room. The message must contain the expected
// text and start with the map's path.
TEST_F(LevelEntriesTest, PropertiesThatCannotBeMeantAreRefusedNamingTheObject) {
    struct Case {
        const char* what;
        std::function<void(MapFixture&)> change;
        const char* expected;
    };
    // Builds a change that adds one plain object, id 7, with the given properties. The properties
    // are captured by value because the inner function is called long after this one has returned.
    auto withProps = [](Json props) {
        return [props](MapFixture& f) { f.objects.push_back({7, "Thing", "", 1, 1, props}); };
    };
    const Case cases[] = {
        {"lower-case property", withProps(Json::array({Prop("speed", 3)})),
         "layer 'Objects', object 'Thing' (id 7): property 'speed' is neither Component.field"},
        {"component set false", withProps(Json::array({Prop("Star", false)})), "property 'Star' names a component: make it a bool"},
        {"an index first", withProps(Json::array({Prop("BattleSystem.0.time", 1.0)})), "starts with an index"},
        {"a gap in a list", withProps(Json::array({Prop("BattleSystem.waveArray.1.time", 1.0)})),
         "property 'BattleSystem.waveArray.0' is missing (list indices run from 0 without gaps)"},
        {"a list and fields mixed",
         withProps(Json::array({Prop("BattleSystem.waveArray.0", 1.0), Prop("BattleSystem.waveArray.x", 1.0)})), "mixes a list and fields"},
        {"a scale of zero", withProps(Json::array({Prop("scaleY", 0.0)})), "property 'scaleY' must be above 0"},
        {"a huge index", withProps(Json::array({Prop("BattleSystem.waveArray.5000", 1.0)})), "index 5000 is too large"},
        {"a reference to nothing", withProps(Json::array({ObjectProp("BattleSystem.doorAnims", 99)})),
         "refers to object id 99, which is not on the map"},
        {"a parent that is not on the map", withProps(Json::array({ObjectProp("parent", 42)})), "its parent (id 42) is not on the map"},
        {"a parent property of another type", withProps(Json::array({Prop("parent", 3)})), "'parent' must be an object property"},
        {"parentChild without parent", withProps(Json::array({Prop("parentChild", "Stage_1")})), "'parentChild' needs a 'parent'"},
        {"parentChild leaving the parent", withProps(Json::array({ObjectProp("parent", 7), Prop("parentChild", "../x")})),
         "'parentChild' must be a path below the parent"},
        {"a missing template", [](MapFixture& f) { f.objects.push_back({7, "Thing", "tNothing", 1, 1}); }, "object 'Thing' (id 7): "},
        {"a slash in a name", [](MapFixture& f) { f.objects.push_back({7, "a/b", "", 1, 1}); }, "must not contain '/'"},
        {"parents in a ring",
         [](MapFixture& f) {
             // Object 7 names a parent that comes later in the list, so a ring can only be
             // recognised once both objects are known.
             f.objects.push_back({7, "A", "", 1, 1, Json::array({ObjectProp("parent", 8)})});
             f.objects.push_back({8, "B", "", 1, 1, Json::array({ObjectProp("parent", 7)})});
         },
         "parents form a ring"},
        {"a scene object under a map parent",
         [](MapFixture& f) {
             // Here the scene's own player asks for a parent on the map. The case after it is the
             // reverse, a map object asking for the player as parent; each has its own message.
             f.objects.push_back({7, "A", "", 1, 1});
             f.objects.push_back({8, "P", "/Player", 1, 1, Json::array({ObjectProp("parent", 7)})});
         },
         "an object of the scene cannot take a parent from the map"},
        {"an object under a scene object",
         [](MapFixture& f) {
             f.objects.push_back({7, "P", "/Player", 1, 1});
             f.objects.push_back({8, "A", "", 1, 1, Json::array({ObjectProp("parent", 7)})});
         },
         "its parent must be a placed object, not the scene's /Player"},
        {"a layer called Tiles", [](MapFixture& f) { f.objects.push_back({7, "A", "", 1, 1, Json::array(), 0, 0, "Tiles"}); },
         "the name 'Tiles' is the tile map's own"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new room per case, so a faulty object does not carry over.
        MapFixture f = Room();
        c.change(f);
        Level::LevelModel model;
        std::string error;
        // The refusal comes from parsing or building the model, so MakeLevelEntries is never given
        // a map with one of these faults.
        EXPECT_FALSE(Model(f, model, error));
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        // Searching backwards from position 0 can only match at the very start, which makes this a
        // prefix test.
        EXPECT_EQ(error.rfind("levels/test.tmj", 0), 0u) << error;
    }
}

}  // namespace
