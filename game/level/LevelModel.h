#pragma once
// A level map as the game reads it: every placed Tiled object with the template it names, the
// components and fields its custom properties give, its parent, and the root components of its
// template. The validator checks this model; the scene entries are made from it.
//
// How a level maker writes objects in Tiled (docs/content.md, "Levels"):
//   type (class)        a template name ("pfEnemyArcher"), empty for a plain object, or the path of
//                       an object of the scene itself ("/Player", "/GameHandler/PathfindingLowerLeft"),
//                       which is then moved to the Tiled position and given the fields
//   Component.field     a field of a component on the object's root; lists and records by index:
//                       "BattleSystem.waveArray.0.time"; object properties become references
//   Component (bool)    adds the component with its default fields
//   parent (object)     builds the object as a child of another placed object (on a layer: every
//                       object of the layer); parentChild (string) puts it under a child of that
//                       object's template instead ("Stage_1", "SpawnPositions")
//   active (bool), layer (string)  the object's active flag and engine layer; note (string) is ignored
//   scaleX, scaleY (float)          the object's scale (a power line stretched between two points)

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Vector2.h"
#include "engine/tilemap/TiledMap.h"

namespace Level {

using Json = nlohmann::json;

// A reference inside the model: {"object": id}.
bool IsObjectReference(const Json& value);

struct LevelThing {
    int id = 0;
    std::string name;    // as written in Tiled (may be empty)
    std::string where;   // "layer 'Arena 1', object 'Red Door' (id 12)" for messages
    std::string type;    // template, "" or a scene path
    std::string layer;   // the Tiled layer
    Engine::Vector2 position;  // map units, from the map's bottom-left corner
    Engine::Vector2 size;
    float rotation = 0;
    bool point = false;
    int parent = 0;      // the placed object it is built under, 0 for its layer
    std::string parentChild;  // a path below the parent's root, or ""
    Json active;         // null, or the active flag
    Json engineLayer;    // null, or the engine layer's name
    float scaleX = 1, scaleY = 1;
    Json components = Json::array();  // [{"type": T, "<field>": value}], references as {"object": id}
    Json templateComponents = Json::array();  // the template root's component entries

    bool IsSceneObject() const { return !type.empty() && type[0] == '/'; }
    // The component on the root, from the properties or the template.
    bool Has(const std::string& component) const;
    // A field as the object will have it: the property if given, else the template's value, else null.
    const Json& Field(const std::string& component, const std::string& field) const;
};

struct LevelModel {
    std::string source;
    Engine::TiledMap map;
    std::vector<LevelThing> things;  // in map order
    Json tileMapFields = Json::object();  // the map's "TileMap.<field>" properties (sheet, seed, sprites)

    const LevelThing* Find(int id) const;
    // The placed objects built as this one's direct children.
    std::vector<const LevelThing*> ChildrenOf(int id) const;
    // The object a reference field points at, or null.
    const LevelThing* Target(const Json& reference) const;
};

// Builds the model of a parsed map; templates are read through the content root. False with
// `error` (one line naming the file and object) on a property that cannot be meant, a missing
// template or object, or parents in a ring.
bool BuildLevelModel(Engine::TiledMap map, LevelModel& out, std::string& error);

}  // namespace Level
