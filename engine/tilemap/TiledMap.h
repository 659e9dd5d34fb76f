#pragma once
// Maps made in the Tiled editor (Tiled JSON: a .tmj map, tilesets embedded or as .tsj files) read
// into a neutral model: the tile kinds of every cell and the placed objects of the object layers,
// in world units with y up. Every file is treated as hostile: sizes are capped, and anything
// malformed fails with one line naming the file, the layer or object, and the problem.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Vector2.h"
#include "engine/tilemap/TileGrid.h"

namespace Engine {

// A custom property as Tiled stores it. `value` holds a text (string, color, file), a whole number
// (int, and object: the id of the referenced object, 0 for none), a number (float) or a bool.
struct TiledProperty {
    std::string name;
    std::string type;
    nlohmann::json value;
};

struct TiledObject {
    int id = 0;
    std::string name;
    std::string type;   // "type" (Tiled 1.8) or "class" (1.9 and later)
    std::string layer;  // the object layer it was placed on (group layers joined with "/")
    Vector2 position;   // world units, y up: a rectangle's or tile's centre, a point's place
    Vector2 size;       // world units; zero for points
    float rotation = 0; // degrees counter-clockwise (Tiled turns clockwise)
    bool point = false;
    std::uint32_t gid = 0;  // tile objects: the tile shown, flip bits removed
    std::vector<TiledProperty> properties;

    const TiledProperty* Find(const std::string& propertyName) const;
};

struct TiledObjectLayer {
    std::string name;
    std::vector<TiledProperty> properties;
    std::vector<TiledObject> objects;
};

struct TiledMap {
    // Limits on what a map may hold; larger files are refused rather than read.
    static constexpr std::size_t MAX_FILE_BYTES = 16u << 20;
    static constexpr int MAX_SIDE = 1024;
    static constexpr int MAX_LAYERS = 256;
    static constexpr int MAX_GROUP_DEPTH = 8;
    static constexpr int MAX_OBJECTS = 20000;
    static constexpr int MAX_PROPERTIES = 256;
    static constexpr int MAX_TILESETS = 64;
    static constexpr int MAX_TILESET_TILES = 1 << 16;

    std::string source;      // the file, for messages
    int columns = 0;         // the map's size in tiles
    int rows = 0;
    int tilePixels = 0;      // square tiles
    float unitsPerTile = 10; // the world size of one tile: the map property "unitsPerTile", else 10
    TileGrid grid;           // row 0 at the top, as Tiled draws it
    std::vector<int> tiles;  // the same cells as TileMap ids (0 empty, 1 floor, 2 wall)
    std::vector<TiledObjectLayer> objectLayers;
    std::vector<TiledProperty> properties;

    // World units per Tiled pixel; the map's bottom-left corner is the world origin.
    float UnitsPerPixel() const { return unitsPerTile / static_cast<float>(tilePixels); }
};

// Reads a file that a map names (an external tileset) by its content path; false when it cannot.
using TiledFileReader = std::function<bool(const std::string& path, std::string& text)>;

class TiledLoader {
public:
    // Parses map text. `source` is the map's content path (it names the folder tilesets are found
    // in). False with `error` (one line) on any problem; `out` is then unspecified.
    static bool Parse(const std::string& text, const std::string& source, const TiledFileReader& readFile, TiledMap& out,
                      std::string& error);
    // Reads a map from the content root (tilesets through Resources too).
    static bool Load(const std::string& path, TiledMap& out, std::string& error);
    // `relative` joined to the folder of `from`, with "." and ".." folded; "" if it leaves the root.
    static std::string JoinPath(const std::string& from, const std::string& relative);
};

}  // namespace Engine
