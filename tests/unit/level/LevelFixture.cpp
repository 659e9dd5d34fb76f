/*
 * Turns a small map drawn in characters into the Tiled JSON that the real loader reads, and writes
 * the object templates such maps refer to. ToTiled converts the rows into tile numbers and the
 * placed objects into object layers, measured in pixels. Model then feeds that JSON as text
 * through the loader and the model builder, so the tests exercise the same path as a level on
 * disk. WriteTemplates has to run before Model when a placed object's type names a template.
 */
#include "tests/unit/level/LevelFixture.h"

#include <map>

#include "engine/tilemap/TiledMap.h"

namespace LevelFixture {

namespace {
constexpr int PIXELS = 100;  // per tile, 10 world units
}

Json Prop(const std::string& name, const Json& value) {
    // The order of the checks matters: is_number is also true for integers, so the integer check
    // comes first. 3 becomes "int" and 3.0 "float"; whatever is neither bool nor number is
    // labelled "string".
    std::string type = value.is_boolean() ? "bool" : value.is_number_integer() ? "int" : value.is_number() ? "float" : "string";
    return Json{{"name", name}, {"type", type}, {"value", value}};
}

Json ObjectProp(const std::string& name, int id) { return Json{{"name", name}, {"type", "object"}, {"value", id}}; }

Json MapFixture::ToTiled() const {
    int height = static_cast<int>(rows.size());
    int width = 0;
    // The longest row sets the width, and shorter rows are filled up with empty cells.
    for (const std::string& r : rows) width = std::max(width, static_cast<int>(r.size()));
    Json data = Json::array();
    for (const std::string& r : rows)
        for (int c = 0; c < width; ++c) {
            char ch = c < static_cast<int>(r.size()) ? r[static_cast<std::size_t>(c)] : ' ';
            // Tile numbers are the tileset's firstgid, 1, plus the tile's own id: floor is 1 + 0
            // and wall 1 + 1. In Tiled 0 means an empty cell.
            data.push_back(ch == '#' ? 2 : ch == '.' ? 1 : 0);
        }
    Json layers = Json::array();
    layers.push_back({{"type", "tilelayer"}, {"name", "Tiles"}, {"width", width}, {"height", height}, {"data", data}});
    std::map<std::string, Json> objectLayers;
    std::vector<std::string> order;
    for (const Placed& p : objects) {
        // The map sorts its keys, so the order in which layers first appear is kept separately.
        if (!objectLayers.count(p.layer)) order.push_back(p.layer);
        Json o = {{"id", p.id}, {"name", p.name}, {"type", p.type}, {"properties", p.properties}};
        if (p.width == 0 && p.height == 0) {
            o["point"] = true;
            o["x"] = (p.column + 0.5f) * PIXELS;
            o["y"] = (p.row + 0.5f) * PIXELS;
        } else {
            // Tiled stores a rectangle by its top left corner, so half the size is taken off the
            // centre. A 1 by 0.3 door in cell (6, 3) starts at (600, 335) and measures 100 by 30.
            o["x"] = (p.column + 0.5f - p.width / 2) * PIXELS;
            o["y"] = (p.row + 0.5f - p.height / 2) * PIXELS;
            o["width"] = p.width * PIXELS;
            o["height"] = p.height * PIXELS;
        }
        objectLayers[p.layer].push_back(o);
    }
    for (const std::string& name : order) {
        Json layer = {{"type", "objectgroup"}, {"name", name}, {"objects", objectLayers[name]}};
        // Properties for a layer that holds no object are dropped, since only layers in use are
        // written.
        for (const auto& [layerName, props] : layerProperties)
            if (layerName == name) layer["properties"] = props;
        layers.push_back(layer);
    }
    Json tiles = Json::parse(R"([{"id": 0, "properties": [{"name": "kind", "type": "string", "value": "Floor"}]},
                                 {"id": 1, "properties": [{"name": "kind", "type": "string", "value": "Wall"}]}])");
    return {{"type", "map"}, {"orientation", "orthogonal"}, {"infinite", false}, {"width", width}, {"height", height},
            {"tilewidth", PIXELS}, {"tileheight", PIXELS},
            {"tilesets", Json::array({{{"firstgid", 1}, {"name", "t"}, {"tilecount", 2}, {"tiles", tiles}}})}, {"layers", layers}};
}

void WriteTemplates(TestSupport::TempContent& content) {
    const std::pair<const char*, const char*> templates[] = {
        {"tDoor", R"({"name": "tDoor", "components": [{"type": "DoorAnims"}, {"type": "DoorStartState", "doorColor": "Red"}]})"},
        {"tKeyDoorRed",
         R"({"name": "tKeyDoorRed", "components": [{"type": "DoorAnims"}, {"type": "DoorStartState", "doorColor": "Red"},
             {"type": "KeyDoor", "keyType": "Red"}]})"},
        {"tKeyRed", R"({"name": "tKeyRed", "components": [{"type": "Key", "keyType": "Red"}]})"},
        {"tDoorTrigger", R"({"name": "tDoorTrigger", "components": [{"type": "CaptureOnTriggerEnter2D"}, {"type": "DoorOpenTrigger"}]})"},
        {"tArena", R"({"name": "tArena", "components": [{"type": "BattleSystem"}]})"},
        {"tEnemy", R"({"name": "tEnemy", "components": [{"type": "EnemyMain"}, {"type": "EnemySpawn"}]})"},
        {"tShield", R"({"name": "tShield", "components": [{"type": "ShieldField"}]})"},
        {"tTransformer", R"({"name": "tTransformer", "components": [{"type": "ShieldFieldTransformer"}]})"},
        {"tStar", R"({"name": "tStar", "components": [{"type": "Star"}]})"},
        {"tBoss", R"({"name": "tBoss", "children": [{"name": "Stage_1"}]})"},
    };
    // The file name is the template's name, which is what a placed object gives as its type.
    for (const auto& [name, text] : templates) content.Write(std::string("templates/") + name + ".json", text);
}

// Records no test failure itself. It returns false and leaves the message in error, so callers can
// also use it for maps that must be refused.
bool Model(const MapFixture& fixture, Level::LevelModel& model, std::string& error) {
    Engine::TiledMap map;
    if (!Engine::TiledLoader::Parse(fixture.ToTiled().dump(), "levels/test.tmj", nullptr, map, error)) return false;
    return Level::BuildLevelModel(std::move(map), model, error);
}

}  // namespace LevelFixture
