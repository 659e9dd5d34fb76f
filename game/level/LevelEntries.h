#pragma once
// The scene data a level model becomes: entries for the level object's children (the tile map,
// then one container per object layer holding its objects, children under their parents) and the
// changes to objects of the scene itself (moved to their Tiled place, fields set).

#include <string>
#include <vector>

#include "game/level/LevelModel.h"

namespace Level {

struct SceneObjectChange {
    std::string path;         // "/Player"
    std::string where;        // "/Player (set by map object 'Start' id 4)", for messages
    Engine::Vector2 position; // map units
    Json components = Json::array();
};

// An object built under its parent's root that belongs under a child of the parent's template:
// paths relative to the level object, in an order where every parent moves before its children.
struct LevelMove {
    std::string object;
    std::string newParent;
};

struct LevelEntries {
    Json children = Json::array();
    std::vector<SceneObjectChange> changes;
    std::vector<LevelMove> moves;
};

// `levelPath` is the scene path of the object the level is built under ("/Level"): references
// between placed objects become absolute paths below it. Names are made unique among siblings
// ("Gunman", "Gunman (id 7)").
LevelEntries MakeLevelEntries(const LevelModel& model, const std::string& levelPath);

}  // namespace Level
