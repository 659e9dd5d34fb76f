/*
 * Turns a checked level model into JSON entries for the scene builder. All names are settled
 * first, because paths, references and moves are put together from them. Things without a parent
 * then go into their layer's container with their children nested inside, things that stand for
 * scene objects become changes, and things bound for a child of their parent also get a move. The
 * code follows parents and references without null checks and relies on BuildLevelModel having
 * refused missing targets and parent rings.
 */
#include "game/level/LevelEntries.h"

#include <algorithm>
#include <map>
#include <set>

namespace Level {

namespace {

// Works out names, paths and entries for one model. NameAll must run before the other methods,
// since they look names up with operator[], which would quietly insert an empty one. It keeps
// references, so the model and levelPath must outlive it.
struct Namer {
    const LevelModel& model;
    const std::string& levelPath;
    std::map<int, std::string> names;
    std::map<int, std::string> paths;

    // Container path of a layer: group layers nest ("Boss/Stage 1").
    static std::vector<std::string> LayerParts(const std::string& layer) {
        // "Boss/Stage 1" gives "Boss" and "Stage 1"; a name without a slash gives one part.
        std::vector<std::string> parts;
        std::size_t start = 0;
        while (true) {
            std::size_t end = layer.find('/', start);
            parts.push_back(layer.substr(start, end == std::string::npos ? std::string::npos : end - start));
            if (end == std::string::npos) return parts;
            start = end + 1;
        }
    }

    void NameAll() {
        std::map<std::string, std::set<std::string>> taken;  // sibling group -> names
        for (const LevelThing& thing : model.things) {
            if (thing.IsSceneObject()) continue;
            // Siblings are told apart by where they end up: "#12/Stage_1" for things under that
            // child of object 12, else the layer name. The first keeps its plain name and a later
            // namesake gets its id added.
            std::string group = thing.parent != 0 ? "#" + std::to_string(thing.parent) + "/" + thing.parentChild : thing.layer;
            std::string name = thing.name.empty() ? (thing.type.empty() ? std::string("Object") : thing.type) : thing.name;
            if (!taken[group].insert(name).second) {
                name += " (id " + std::to_string(thing.id) + ")";
                taken[group].insert(name);
            }
            names[thing.id] = name;
        }
    }

    // Where the object ends up, below the level object (after the moves).
    std::string RelativePath(const LevelThing& thing) {
        // Climbs to the parent recursively and caches each result. "Gun" with parentChild
        // "Stage_1" under "Boss" on layer "Enemies" becomes "Enemies/Boss/Stage_1/Gun".
        auto it = paths.find(thing.id);
        if (it != paths.end()) return it->second;
        std::string path;
        if (thing.parent != 0) path = ParentPath(thing) + "/" + names[thing.id];
        else path = thing.layer + "/" + names[thing.id];
        return paths[thing.id] = path;
    }

    std::string ParentPath(const LevelThing& thing) {
        std::string path = RelativePath(*model.Find(thing.parent));
        return thing.parentChild.empty() ? path : path + "/" + thing.parentChild;
    }

    // For an object of the scene the type itself is the scene path, so levelPath is not put in
    // front.
    std::string PathOf(const LevelThing& thing) { return thing.IsSceneObject() ? thing.type : levelPath + "/" + RelativePath(thing); }

    // Number of parents above the thing, 0 for one directly on a layer.
    int Depth(const LevelThing& thing) const {
        int depth = 0;
        for (const LevelThing* up = &thing; up->parent != 0; up = model.Find(up->parent)) ++depth;
        return depth;
    }

    Json References(const Json& node) {
        // Must be tested before is_object, because a reference is an object too and would
        // otherwise be copied unchanged.
        if (IsObjectReference(node)) return Json{{"ref", PathOf(*model.Target(node))}};
        if (node.is_object()) {
            Json out = Json::object();
            for (auto it = node.begin(); it != node.end(); ++it) out[it.key()] = References(it.value());
            return out;
        }
        if (node.is_array()) {
            Json out = Json::array();
            for (const Json& child : node) out.push_back(References(child));
            return out;
        }
        return node;
    }

    Json Components(const LevelThing& thing) {
        Json components = References(thing.components);
        // A rectangle drawn in Tiled sizes the box collider of what it places.
        bool sized = !thing.point && thing.size.x > 0 && thing.size.y > 0;
        if (sized && thing.Has("BoxCollider2D")) {
            Json* box = nullptr;
            for (Json& c : components)
                if (c["type"] == "BoxCollider2D") box = &c;
            if (box == nullptr) {
                // The collider comes only from the template here, so the thing needs an entry of
                // its own to carry the size.
                components.push_back(Json{{"type", "BoxCollider2D"}});
                box = &components.back();
            }
            // A size given as a property wins over the drawn rectangle.
            if (!box->contains("size")) (*box)["size"] = {thing.size.x, thing.size.y};
        }
        return components;
    }

    Json Entry(const LevelThing& thing) {
        Json entry = Json::object();
        if (!thing.type.empty()) entry["template"] = thing.type;
        entry["name"] = names[thing.id];
        Engine::Vector2 local = thing.position;
        // Map positions are absolute while entries are relative to the parent: a child at (12, 5)
        // under a parent at (10, 4) gets (2, 1).
        if (thing.parent != 0) local = local - model.Find(thing.parent)->position;
        entry["position"] = {local.x, local.y};
        if (thing.rotation != 0) entry["rotation"] = thing.rotation;
        if (thing.scaleX != 1 || thing.scaleY != 1) entry["scale"] = {thing.scaleX, thing.scaleY, 1.0f};
        if (!thing.active.is_null()) entry["active"] = thing.active;
        if (!thing.engineLayer.is_null()) entry["layer"] = thing.engineLayer;
        Json components = Components(thing);
        if (!components.empty()) entry["components"] = components;
        Json children = Json::array();
        // Children with a parentChild are nested here too, directly under the parent; their move
        // takes them further down after the build.
        for (const LevelThing* child : model.ChildrenOf(thing.id)) children.push_back(Entry(*child));
        if (!children.empty()) entry["children"] = children;
        return entry;
    }
};

// Finds the container at the path below the list, creating the levels that are missing. The result
// points into the list, so use it before the list grows again.
Json& Container(Json& list, const std::vector<std::string>& parts) {
    Json* level = &list;
    Json* found = nullptr;
    for (const std::string& part : parts) {
        found = nullptr;
        for (Json& entry : *level)
            if (entry.value("name", "") == part && !entry.contains("template") && entry.contains("children")) found = &entry;
        if (found == nullptr) {
            level->push_back(Json{{"name", part}, {"children", Json::array()}});
            found = &level->back();
        }
        level = &(*found)["children"];
    }
    return *level;
}

}  // namespace

LevelEntries MakeLevelEntries(const LevelModel& model, const std::string& levelPath) {
    LevelEntries out;
    Json tileMap = model.tileMapFields;
    tileMap["type"] = "TileMap";
    tileMap["tiles"] = model.map.tiles;
    tileMap["columns"] = model.map.columns;
    tileMap["tileSize"] = model.map.unitsPerTile;
    out.children.push_back(Json{{"name", "Tiles"}, {"components", Json::array({tileMap})}});

    Namer namer{model, levelPath, {}, {}};
    namer.NameAll();
    // Makes the containers before any object is placed, so they follow the map's layer order and
    // an empty layer still gets one.
    for (const Engine::TiledObjectLayer& layer : model.map.objectLayers) Container(out.children, Namer::LayerParts(layer.name));
    std::vector<std::pair<int, LevelMove>> movers;
    for (const LevelThing& thing : model.things) {
        if (thing.IsSceneObject()) {
            std::string label = thing.type + " (set by map object " + (thing.name.empty() ? "" : "'" + thing.name + "' ") + "id " +
                                std::to_string(thing.id) + ")";
            out.changes.push_back({thing.type, label, thing.position, namer.References(thing.components)});
            continue;
        }
        if (!thing.parentChild.empty()) {
            // The parent's path is already its final one, because the parent has moved by the time
            // this move runs.
            std::string parent = namer.RelativePath(*model.Find(thing.parent));
            movers.push_back({namer.Depth(thing), {parent + "/" + namer.names[thing.id], namer.ParentPath(thing)}});
        }
        // Things with a parent are skipped, as Entry has nested them under it.
        if (thing.parent == 0) {
            Container(out.children, Namer::LayerParts(thing.layer)).push_back(namer.Entry(thing));
        }
    }
    // Shallower things move first, so a parent at depth 1 is in place before its child at depth 2.
    // The stable sort keeps map order within a depth.
    std::stable_sort(movers.begin(), movers.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [depth, move] : movers) out.moves.push_back(std::move(move));
    return out;
}

}  // namespace Level
