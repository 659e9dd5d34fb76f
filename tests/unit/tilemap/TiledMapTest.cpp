// Tiled JSON maps read into cells and placed objects: kinds from tile properties, positions from
// Tiled pixels (y down) to world units (y up), external tilesets, and one clear line for every kind
// of malformed file.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/tilemap/TiledMap.h"

namespace {

using namespace Engine;
using Json = nlohmann::json;

// A 4 x 3 map of 100 px tiles: tile id 1 floor, 2 wall (tile property), 3 no kind; an external
// tileset "walls.tsj" whose every tile is a wall (tileset property).
Json BaseMap() {
    // A cell's number is the tileset's firstgid plus the tile's own id, so 1 is id 0 (Floor), 2 is
    // id 1 (Wall) and 3 is id 2, which has no entry and so no kind. 2147483650 is 2 with the top
    // bit (2147483648) added, Tiled's mark for a horizontal flip. The malformed cases reach into
    // this text by index: layers[0] is Floor, layers[1] the group, whose layers[1] holds the
    // objects Door at 0 and Start at 1. Reordering anything here moves those edits to another
    // place.
    return Json::parse(R"({
      "type": "map", "orientation": "orthogonal", "infinite": false,
      "width": 4, "height": 3, "tilewidth": 100, "tileheight": 100,
      "tilesets": [
        {"firstgid": 1, "name": "level", "tilecount": 3, "tiles": [
          {"id": 0, "properties": [{"name": "kind", "type": "string", "value": "Floor"}]},
          {"id": 1, "properties": [{"name": "kind", "type": "string", "value": "Wall"}]}]},
        {"firstgid": 10, "source": "walls.tsj"}],
      "layers": [
        {"type": "tilelayer", "name": "Floor", "width": 4, "height": 3,
         "data": [1,1,1,1, 1,1,1,1, 1,1,1,1]},
        {"type": "group", "name": "Top", "layers": [
          {"type": "tilelayer", "name": "Walls", "width": 4, "height": 3,
           "data": [2,2,2,2, 0,0,0,10, 0,2147483650,0,0]},
          {"type": "objectgroup", "name": "Things", "objects": [
            {"id": 1, "name": "Door", "type": "pfDoor", "x": 100, "y": 100, "width": 200, "height": 50,
             "properties": [{"name": "KeyDoor.keyType", "type": "string", "value": "Red"},
                            {"name": "open", "type": "bool", "value": true},
                            {"name": "target", "type": "object", "value": 2}]},
            {"id": 2, "name": "Start", "x": 50, "y": 250, "point": true},
            {"id": 3, "name": "Crate", "gid": 1, "x": 200, "y": 300, "width": 100, "height": 100},
            {"id": 4, "name": "Turned", "class": "pfBar", "x": 0, "y": 0, "width": 100, "height": 0, "rotation": 90}]}]}]
    })");
}

// There is no "tiles" list, so the kind can come only from the property of the whole set. With
// firstgid 10 and 4 tiles, it covers the numbers 10 to 13.
const char* WALLS_TSJ = R"({"name": "walls", "tilecount": 4, "properties": [{"name": "kind", "type": "string", "value": "Wall"}]})";

// Turns the edited JSON back into text and sends it through the loader's text entry point, so the
// tests see the same errors a file would give. Passing another tileset text tests a broken
// external set without touching the disk.
bool ParseMap(const Json& map, TiledMap& out, std::string& error, const char* tileset = WALLS_TSJ) {
    // The lambda copies the pointer, not the text, so the tileset string has to outlive the Parse
    // call; string literals do.
    auto reader = [tileset](const std::string& path, std::string& text) {
        // Only the joined path is answered: "walls.tsj" taken relative to "levels/test.tmj" gives
        // "levels/walls.tsj". A loader that asked for the bare name would get false, as the
        // "missing tileset" case does with "other.tsj".
        if (path != "levels/walls.tsj" || tileset == nullptr) return false;
        text = tileset;
        return true;
    };
    // The second argument does two jobs: its directory is the base for the tileset's path, and it
    // is the file name that messages about the map begin with.
    return TiledLoader::Parse(map.dump(), "levels/test.tmj", reader, out, error);
}

// Returns the first match in layer order, so names in the test map have to be unique. The
// reference points into the map, which must outlive it.
const TiledObject& ObjectNamed(const TiledMap& map, const std::string& name) {
    for (const TiledObjectLayer& layer : map.objectLayers)
        for (const TiledObject& object : layer.objects)
            if (object.name == name) return object;
    // A reference cannot say "not found", so a missing name throws; GoogleTest reports the
    // exception as a failure of the running test.
    throw std::runtime_error("no object " + name);
}

// Layers are laid over each other cell by cell. A 0 leaves what lies below: row 1 is 0,0,0,10 over
// floor and becomes 1,1,1,2, and row 2 is 0, flipped 2, 0,0 and becomes 1,2,1,1.
TEST(TiledMapTest, CellsTakeTheStrongestKindOfAnyLayerAndFlipBitsAreIgnored) {
    TiledMap map;
    std::string error;
    ASSERT_TRUE(ParseMap(BaseMap(), map, error)) << error;
    EXPECT_EQ(map.columns, 4);
    EXPECT_EQ(map.rows, 3);
    // Row 0 walls over floor; the external tileset's tile (gid 10) is a wall by its tileset property;
    // a flipped wall (gid 2 with the horizontal flip bit) is still a wall.
    EXPECT_EQ(map.tiles, (std::vector<int>{2, 2, 2, 2, 1, 1, 1, 2, 1, 2, 1, 1}));
    // At takes column, then row, so (3, 1) is entry 1 * 4 + 3 = 7 of the list above.
    EXPECT_EQ(map.grid.At(3, 1), TileKind::Wall);
    // This also fixes the direction of the rows: row 2 is the bottom one, which is floor. Counted
    // from the bottom, it would be the top row and a wall.
    EXPECT_EQ(map.grid.At(0, 2), TileKind::Floor);
}

TEST(TiledMapTest, ObjectsArePlacedInWorldUnitsWithYUp) {
    TiledMap map;
    std::string error;
    ASSERT_TRUE(ParseMap(BaseMap(), map, error)) << error;
    ASSERT_EQ(map.objectLayers.size(), 1u);
    // The name of an enclosing group is put before the layer's own, with a slash between them.
    EXPECT_EQ(map.objectLayers[0].name, "Top/Things");

    // Expected positions are centres, worked out in pixels first. Door spans 100 to 300 by 100 to
    // 150, centre (200, 125), so x is 20 and y is (300 - 125) * 0.1 = 17.5. Crate's y of 300 is
    // its lower edge, so its centre is (250, 250), giving (25, 5). Turned has its centre at (50,
    // 0) before the turn and at (0, 50) after a quarter turn about (0, 0), giving (0, 25).
    struct Case {
        const char* name;
        Vector2 position;
        Vector2 size;
        float rotation;
    };
    // 100 px tiles of 10 units: 0.1 units per pixel; the map is 300 px high.
    const Case cases[] = {
        {"Door", {20, 17.5f}, {20, 5}, 0},      // rectangle: its centre
        {"Start", {5, 5}, {0, 0}, 0},           // point: where it is
        {"Crate", {25, 5}, {10, 10}, 0},        // tile object: anchored at its bottom-left
        {"Turned", {0, 25}, {10, 0}, -90},      // turned clockwise about its top-left corner
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TiledObject& object = ObjectNamed(map, c.name);
        EXPECT_NEAR(object.position.x, c.position.x, 1e-4);
        EXPECT_NEAR(object.position.y, c.position.y, 1e-4);
        EXPECT_NEAR(object.size.x, c.size.x, 1e-4);
        EXPECT_NEAR(object.size.y, c.size.y, 1e-4);
        // The sign changes between file and world: Tiled turns clockwise for positive angles,
        // while with y up a positive angle is anticlockwise, so 90 is read as -90.
        EXPECT_FLOAT_EQ(object.rotation, c.rotation);
        EXPECT_EQ(object.layer, "Top/Things");
    }
    EXPECT_TRUE(ObjectNamed(map, "Start").point);
    EXPECT_EQ(ObjectNamed(map, "Crate").gid, 1u);
    EXPECT_EQ(ObjectNamed(map, "Turned").type, "pfBar");  // "class" of newer Tiled versions
}

// A property keeps both its declared type name and its JSON value. The type matters for "target":
// its value is the plain number 2, and only the type "object" tells that it is an object's id.
TEST(TiledMapTest, PropertiesKeepTheirTypes) {
    TiledMap map;
    std::string error;
    ASSERT_TRUE(ParseMap(BaseMap(), map, error)) << error;
    const TiledObject& door = ObjectNamed(map, "Door");
    EXPECT_EQ(door.type, "pfDoor");
    // Asserted before the dereference below, because Find answers null for a name the object does
    // not have, as the last check shows.
    ASSERT_NE(door.Find("KeyDoor.keyType"), nullptr);
    EXPECT_EQ(door.Find("KeyDoor.keyType")->value, "Red");
    EXPECT_EQ(door.Find("open")->type, "bool");
    EXPECT_EQ(door.Find("open")->value, true);
    EXPECT_EQ(door.Find("target")->type, "object");
    EXPECT_EQ(door.Find("target")->value, 2);
    EXPECT_EQ(door.Find("missing"), nullptr);
}

// A tileset path is joined to the directory of the map, and "." and ".." are resolved in the text.
// From "levels" one ".." reaches the root, so "../sets/./b.tsj" becomes "sets/b.tsj"; a second
// ".." would climb out of it and gets the same answer as an absolute path.
TEST(TiledMapTest, PathsOfTilesetsStayInsideTheContentRoot) {
    EXPECT_EQ(TiledLoader::JoinPath("levels/a.tmj", "b.tsj"), "levels/b.tsj");
    EXPECT_EQ(TiledLoader::JoinPath("levels/a.tmj", "../sets/./b.tsj"), "sets/b.tsj");
    EXPECT_EQ(TiledLoader::JoinPath("a.tmj", "b.tsj"), "b.tsj");
    EXPECT_EQ(TiledLoader::JoinPath("levels/a.tmj", "../../b.tsj"), "");
    EXPECT_EQ(TiledLoader::JoinPath("levels/a.tmj", "/etc/b.tsj"), "");
}

// Each broken copy of the base map fails with one line that names the place and the problem.
TEST(TiledMapTest, MalformedMapsFailWithOneLineNamingThePlace) {
    // A case is one edit to a good map and a piece of the message it must cause. The rest of the
    // map stays valid, so the expected message can come only from that edit.
    struct Case {
        const char* what;
        std::function<void(Json&)> breakIt;
        const char* expected;
    };
    // Returns a reference, so an edit through it lands in the case's own map. It is a plain
    // function pointer, which the cases below capture by value.
    Json& (*layer)(Json&, int) = [](Json& m, int i) -> Json& { return m["layers"][i]; };
    // Numbers in the messages follow from the base map. Entry 5 of the data is row 1, column 1 (5
    // = 1 * 4 + 1), and 7 falls in the gap between the first set (1 to 3) and the second (from
    // 10). A firstgid of 2 falls inside the first set's range. Erasing one entry leaves 11 of 12.
    const Case cases[] = {
        {"not a map", [](Json& m) { m["type"] = "tileset"; }, "levels/test.tmj: not a Tiled map"},
        {"infinite", [](Json& m) { m["infinite"] = true; }, "infinite maps are not supported"},
        {"isometric", [](Json& m) { m["orientation"] = "isometric"; }, "only orthogonal maps"},
        {"too wide", [](Json& m) { m["width"] = 5000; }, "\"width\" is 5000, outside 1 to 1024"},
        {"no height", [](Json& m) { m.erase("height"); }, "missing \"height\""},
        {"too many tiles in a set", [](Json& m) { m["tilesets"][0]["tilecount"] = 100000000; },
         "\"tilecount\" is 100000000, outside 0 to 65536"},
        {"non-square", [](Json& m) { m["tileheight"] = 50; }, "tiles must be square"},
        {"zero units per tile",
         [](Json& m) { m["properties"] = Json::parse(R"([{"name": "unitsPerTile", "type": "float", "value": 0}])"); },
         "property 'unitsPerTile' must be a number above 0"},
        {"short data", [layer](Json& m) { layer(m, 0)["data"].erase(0); },
         "layer 'Floor': \"data\" has 11 tiles, expected 12"},
        {"layer size", [layer](Json& m) { layer(m, 0)["width"] = 3; }, "layer 'Floor': the layer is 3 x 3 tiles, the map 4 x 3"},
        {"base64", [layer](Json& m) { layer(m, 0)["encoding"] = "base64"; }, "tile data must be CSV"},
        {"text tile", [layer](Json& m) { layer(m, 0)["data"][3] = "x"; }, "layer 'Floor': tile 3 is not a tile id"},
        {"unknown gid", [layer](Json& m) { layer(m, 0)["data"][5] = 7; },
         "layer 'Floor': cell column 1 row 1: tile id 7 belongs to no tileset"},
        {"kindless tile", [layer](Json& m) { layer(m, 0)["data"][0] = 3; }, "tile id 3 has no \"kind\" property"},
        {"bad kind",
         [](Json& m) { m["tilesets"][0]["tiles"][0]["properties"][0]["value"] = "Lava"; },
         "tile 0: tile kind 'Lava' is not Floor, Wall or Empty"},
        {"tile id past count", [](Json& m) { m["tilesets"][0]["tiles"][0]["id"] = 9; }, "\"id\" is 9, outside 0 to 2"},
        {"overlapping tilesets", [](Json& m) { m["tilesets"][1]["firstgid"] = 2; }, "share tile ids"},
        {"escaping tileset", [](Json& m) { m["tilesets"][1]["source"] = "../../x.tsj"; }, "lies outside the content root"},
        {"missing tileset", [](Json& m) { m["tilesets"][1]["source"] = "other.tsj"; }, "tileset 'other.tsj' cannot be read"},
        {"unknown layer type", [layer](Json& m) { layer(m, 0)["type"] = "painting"; }, "unknown layer type 'painting'"},
        {"ellipse",
         [layer](Json& m) { layer(m, 1)["layers"][1]["objects"][0]["ellipse"] = true; },
         "layer 'Top/Things', object 'Door' (id 1): a ellipse object"},
        {"duplicate id",
         [layer](Json& m) { layer(m, 1)["layers"][1]["objects"][1]["id"] = 1; }, "id 1 is used twice"},
        {"huge x", [layer](Json& m) { layer(m, 1)["layers"][1]["objects"][1]["x"] = 1e300; }, "\"x\" is out of range"},
        {"negative size", [layer](Json& m) { layer(m, 1)["layers"][1]["objects"][0]["width"] = -4; }, "negative size"},
        {"property type mismatch",
         [layer](Json& m) { layer(m, 1)["layers"][1]["objects"][0]["properties"][1]["value"] = "yes"; },
         "object 'Door' (id 1): property 'open': the value does not match its type 'bool'"},
        {"class property",
         [layer](Json& m) { layer(m, 1)["layers"][1]["objects"][0]["properties"][1]["type"] = "class"; },
         "class properties are not supported"},
        {"twice the same property",
         [layer](Json& m) {
             // Must be a reference: appending to a copy would leave Door's list as it was, and the
             // map would still load.
             Json& props = layer(m, 1)["layers"][1]["objects"][0]["properties"];
             props.push_back(props[0]);
         },
         "property 'KeyDoor.keyType' is given twice"},
        {"deep groups",
         [](Json& m) {
             Json inner = Json::array();
             // Wraps the layer list in a new group on every turn. Twelve turns give twelve nested
             // groups, past the limit of 8; the innermost is empty, so depth is the only thing
             // wrong.
             for (int i = 0; i < 12; ++i) inner = Json::array({{{"type", "group"}, {"name", "g"}, {"layers", inner}}});
             m["layers"] = inner;
         },
         "groups nest deeper than 8 levels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh map for every case, so that one case's damage cannot cause the next one's error.
        Json map = BaseMap();
        c.breakIt(map);
        TiledMap out;
        std::string error;
        EXPECT_FALSE(ParseMap(map, out, error));
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        // Searching backwards from position 0 can match only at the very start, so this checks
        // that the message begins with the file's path.
        EXPECT_EQ(error.rfind("levels/", 0), 0u) << error;
    }
}

// Broken text is reported with the path of the file that holds it, the map or the tileset. The
// first text ends inside the object, so it fails before a tileset is wanted and no reader is
// given.
TEST(TiledMapTest, TextThatIsNotJsonIsRefused) {
    TiledMap out;
    std::string error;
    EXPECT_FALSE(TiledLoader::Parse("{\"type\": \"map\",", "levels/cut.tmj", nullptr, out, error));
    EXPECT_EQ(error, "levels/cut.tmj: not valid JSON");
    // The same error string is used again, so the exact comparison below also shows that the first
    // message was replaced, not added to.
    EXPECT_FALSE(ParseMap(BaseMap(), out, error, "{not json"));
    EXPECT_EQ(error, "levels/walls.tsj: not valid JSON");
}

}  // namespace
