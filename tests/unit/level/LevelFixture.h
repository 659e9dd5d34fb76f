#pragma once
// Small level maps for the level tests: a grid drawn in characters ('#' wall, '.' floor, ' ' empty)
// and placed objects by cell, written as Tiled JSON into a throw-away content root with a few
// templates whose root components stand for doors, keys, arenas, enemies and shields.

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/level/LevelModel.h"
#include "tests/support/TempContent.h"

namespace LevelFixture {

using Json = nlohmann::json;

struct Placed {
    int id;
    std::string name;
    std::string type;
    float column;  // cell coordinates (fractions allowed), row 0 at the top
    float row;
    Json properties = Json::array();  // Tiled properties
    float width = 0;                  // cells; 0 makes a point
    float height = 0;
    std::string layer = "Objects";
};

// A Tiled property.
Json Prop(const std::string& name, const Json& value);
Json ObjectProp(const std::string& name, int id);

struct MapFixture {
    std::vector<std::string> rows;
    std::vector<Placed> objects;
    // Per layer name, properties of that object layer.
    std::vector<std::pair<std::string, Json>> layerProperties;

    Json ToTiled() const;
};

// Writes the fixture templates into `content`.
void WriteTemplates(TestSupport::TempContent& content);

// Parses and models the map; fails the test on an error.
bool Model(const MapFixture& fixture, Level::LevelModel& model, std::string& error);

}  // namespace LevelFixture
