/*
 * Reads a Tiled map in JSON form into a TiledMap: one grid of tile kinds merged from the tile
 * layers, and the object layers with positions turned from pixels, y down, into map units, y up.
 * Load fetches the text and hands it to Parse, which reads the header, then the tilesets, then the
 * layers; each step needs the results of the one before. A Place travels along to say where
 * reading is, and its Fail throws a Failure that Parse turns into false and one line of error
 * text.
 */
#include "engine/tilemap/TiledMap.h"

#include <cmath>
#include <filesystem>
#include <map>
#include <stdexcept>

#include "engine/core/Resources.h"

namespace Engine {

namespace {

using Json = nlohmann::json;

// Tiled keeps the flip and rotation flags in the top bits of a global tile id.
constexpr std::uint32_t GID_FLAGS = 0xF0000000u;
// The 28 bits left once the flags are masked off, so a valid id can never be mistaken for a flag.
constexpr std::uint32_t MAX_GID = 0x0FFFFFFFu;

// Thrown by Place::Fail and caught in Parse, so the readers in between need no error returns.
struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Where reading is now, for the one line an error becomes.
struct Place {
    std::string file;
    std::string layer;
    std::string object;

    // Leaves out the parts that are empty. A bad object reads like "maps/a.json: layer 'Spawns',
    // object 'door' (id 7): negative size", a bad tile of a tileset like "tiles/b.json, tile 3:
    // ...".
    [[noreturn]] void Fail(const std::string& problem) const {
        std::string where = file;
        if (!layer.empty()) where += ": layer '" + layer + "'";
        if (!object.empty()) where += ", " + object;
        throw Failure(where + ": " + problem);
    }
};

// The reference points into `object`, so it is good only as long as that JSON value lives.
const Json& Member(const Json& object, const char* key, const Place& place) {
    auto it = object.find(key);
    if (it == object.end()) place.Fail(std::string("missing \"") + key + "\"");
    return *it;
}

// Both bounds are inclusive and must fit an int, since the result is narrowed to one. A value
// written as 3.0 counts as a float in the JSON library and is refused.
int WholeNumber(const Json& object, const char* key, long min, long max, const Place& place) {
    const Json& v = Member(object, key, place);
    if (!v.is_number_integer()) place.Fail(std::string("\"") + key + "\" must be a whole number");
    long n = v.get<long>();
    if (n < min || n > max)
        place.Fail(std::string("\"") + key + "\" is " + std::to_string(n) + ", outside " + std::to_string(min) + " to " +
                   std::to_string(max));
    return static_cast<int>(n);
}

// Only a missing key gives the fallback; a value of the wrong type is an error.
double Number(const Json& object, const char* key, double fallback, const Place& place) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (!it->is_number()) place.Fail(std::string("\"") + key + "\" must be a number");
    double v = it->get<double>();
    // Beyond this a position is not a level but an attack on the arithmetic below.
    if (!std::isfinite(v) || std::fabs(v) > 1e7) place.Fail(std::string("\"") + key + "\" is out of range");
    return v;
}

// A missing key and an empty text look the same to the caller, so those that need a value test for
// empty themselves.
std::string Text(const Json& object, const char* key, const Place& place) {
    auto it = object.find(key);
    if (it == object.end()) return "";
    if (!it->is_string()) place.Fail(std::string("\"") + key + "\" must be a text");
    return it->get<std::string>();
}

// Checks each value against its declared type. Code that later reads a property must still test
// the type it needs, as a property of a given name may have been declared with any supported type.
std::vector<TiledProperty> ReadProperties(const Json& owner, const Place& place) {
    std::vector<TiledProperty> out;
    auto it = owner.find("properties");
    if (it == owner.end()) return out;
    if (!it->is_array()) place.Fail("\"properties\" must be a list");
    if (it->size() > static_cast<std::size_t>(TiledMap::MAX_PROPERTIES)) place.Fail("more than 256 properties");
    for (const Json& p : *it) {
        if (!p.is_object()) place.Fail("a property must be an object");
        TiledProperty property;
        property.name = Text(p, "name", place);
        // A property without a type is a string, the default in Tiled's format.
        property.type = p.contains("type") ? Text(p, "type", place) : "string";
        if (property.name.empty()) place.Fail("a property without a name");
        // Names must be unique because FindProperty returns the first match and would hide a
        // second one. The cap on the count keeps this pairwise search short.
        for (const TiledProperty& seen : out)
            if (seen.name == property.name) place.Fail("property '" + property.name + "' is given twice");
        const Json& value = Member(p, "value", place);
        const std::string& t = property.type;
        bool ok = false;
        // "int" takes only whole numbers, while "float" also takes a number written without a
        // fraction, such as 2.
        if (t == "string" || t == "color" || t == "file") ok = value.is_string();
        else if (t == "int" || t == "object") ok = value.is_number_integer();
        else if (t == "float") ok = value.is_number() && std::isfinite(value.get<double>());
        else if (t == "bool") ok = value.is_boolean();
        else if (t == "class") place.Fail("property '" + property.name + "': class properties are not supported; use one property per field");
        else place.Fail("property '" + property.name + "' has the unknown type '" + t + "'");
        if (!ok) place.Fail("property '" + property.name + "': the value does not match its type '" + t + "'");
        // An object id of 0 passes.
        if (t == "object" && value.get<long>() < 0) place.Fail("property '" + property.name + "': negative object id");
        property.value = value;
        out.push_back(std::move(property));
    }
    return out;
}

TileKind KindFromText(const std::string& kind, const Place& place) {
    if (kind == "Floor") return TileKind::Floor;
    if (kind == "Wall") return TileKind::Wall;
    if (kind == "Empty") return TileKind::Empty;
    place.Fail("tile kind '" + kind + "' is not Floor, Wall or Empty");
}

// The pointer leads into `properties` and is good only while that list is unchanged; null if there
// is no such name.
const TiledProperty* FindProperty(const std::vector<TiledProperty>& properties, const std::string& name) {
    for (const TiledProperty& p : properties)
        if (p.name == name) return &p;
    return nullptr;
}

// The kind given by a "kind" property, if any.
bool KindProperty(const std::vector<TiledProperty>& properties, TileKind& kind, const Place& place) {
    // `kind` is written only when true is returned, so callers may pass an unset variable and must
    // not read it after false. The value is copied out, which lets callers pass a temporary
    // property list.
    const TiledProperty* p = FindProperty(properties, "kind");
    if (p == nullptr) return false;
    if (!p->value.is_string()) place.Fail("property 'kind' must be a text");
    kind = KindFromText(p->value.get<std::string>(), place);
    return true;
}

// Kinds of the global tile ids the map's tilesets define; ids with no kind are absent.
struct TileKinds {
    // The ids from `first` up to, but not including, first + count.
    struct Range {
        std::uint32_t first;
        std::uint32_t count;
        std::string name;
    };
    std::vector<Range> ranges;
    // An id inside a range but absent here is a known tile without a kind, for which the tile
    // layer may supply one. An id outside the ranges is an error, so the two lookups must stay
    // apart.
    std::map<std::uint32_t, TileKind> kinds;

    const Range* RangeOf(std::uint32_t gid) const {
        // The first test keeps the subtraction from wrapping below zero. With first 1 and count 4,
        // id 4 gives 3 and is inside, id 5 gives 4 and is not.
        for (const Range& r : ranges)
            if (gid >= r.first && gid - r.first < r.count) return &r;
        return nullptr;
    }
};

// Adds one tileset, embedded or from its own file, to `out`. The range is recorded first, then a
// kind for the whole tileset, then the kinds of single tiles, which overwrite it.
void ReadTileset(const Json& tileset, std::uint32_t firstGid, const Place& place, TileKinds& out) {
    if (!tileset.is_object()) place.Fail("a tileset must be an object");
    int count = WholeNumber(tileset, "tilecount", 0, TiledMap::MAX_TILESET_TILES, place);
    TileKinds::Range range{firstGid, static_cast<std::uint32_t>(count), Text(tileset, "name", place)};
    // Added in 64 bits, so the test itself cannot wrap. Past it, the 32-bit sums of first id and
    // count here and in the overlap test stay in range.
    if (static_cast<std::uint64_t>(firstGid) + static_cast<std::uint64_t>(count) > MAX_GID) place.Fail("tile ids out of range");
    // Holds whichever tileset comes first in the list. After ids 1 to 4 a tileset may start at 5,
    // but one starting at 4 is refused.
    for (const TileKinds::Range& other : out.ranges)
        if (firstGid < other.first + other.count && other.first < firstGid + range.count)
            place.Fail("tilesets '" + other.name + "' and '" + range.name + "' share tile ids");
    out.ranges.push_back(range);
    TileKind fallback = TileKind::Empty;
    // Written out for every tile, so a lookup in TileLayer needs no knowledge of which tileset an
    // id came from.
    bool hasFallback = KindProperty(ReadProperties(tileset, place), fallback, place);
    if (hasFallback)
        for (int i = 0; i < count; ++i) out.kinds[firstGid + static_cast<std::uint32_t>(i)] = fallback;
    auto tiles = tileset.find("tiles");
    if (tiles == tileset.end()) return;
    if (!tiles->is_array()) place.Fail("\"tiles\" of a tileset must be a list");
    if (tiles->size() > static_cast<std::size_t>(count)) place.Fail("more tile entries than \"tilecount\"");
    for (const Json& tile : *tiles) {
        if (!tile.is_object()) place.Fail("a tile entry must be an object");
        // Ids here count from 0 within the tileset: id 3 of a tileset with first id 101 is stored
        // as 104. With a tile count of 0 the size check above lets no entry get this far.
        int id = WholeNumber(tile, "id", 0, count - 1, place);
        Place tilePlace = place;
        tilePlace.object = "tile " + std::to_string(id);
        TileKind kind;
        if (KindProperty(ReadProperties(tile, tilePlace), kind, tilePlace)) out.kinds[firstGid + static_cast<std::uint32_t>(id)] = kind;
    }
}

// An entry either holds the tileset itself or names a file with it; the first id comes from the
// map's entry in both cases. A map without tilesets is accepted, but then any tile id other than 0
// fails later.
void ReadTilesets(const Json& map, const std::string& source, const TiledFileReader& readFile, const Place& mapPlace,
                  TileKinds& out) {
    auto it = map.find("tilesets");
    if (it == map.end()) return;
    if (!it->is_array()) mapPlace.Fail("\"tilesets\" must be a list");
    if (it->size() > static_cast<std::size_t>(TiledMap::MAX_TILESETS)) mapPlace.Fail("more than 64 tilesets");
    for (const Json& entry : *it) {
        if (!entry.is_object()) mapPlace.Fail("a tileset entry must be an object");
        auto firstGid = static_cast<std::uint32_t>(WholeNumber(entry, "firstgid", 1, static_cast<long>(MAX_GID), mapPlace));
        if (!entry.contains("source")) {
            ReadTileset(entry, firstGid, mapPlace, out);
            continue;
        }
        std::string relative = Text(entry, "source", mapPlace);
        // Tileset paths are relative to the map file, not to the content root.
        std::string path = TiledLoader::JoinPath(source, relative);
        if (path.empty() || !Resources::IsSafePath(path)) mapPlace.Fail("tileset '" + relative + "' lies outside the content root");
        // From here on errors name the tileset file; failing to find or read it is still reported
        // against the map.
        Place place{path, "", ""};
        std::string text;
        if (!readFile || !readFile(path, text)) mapPlace.Fail("tileset '" + relative + "' cannot be read");
        if (text.size() > TiledMap::MAX_FILE_BYTES) place.Fail("the file is larger than 16 MB");
        // With exceptions turned off, bad JSON comes back as a discarded value, which must be
        // tested before use.
        Json tileset = Json::parse(text, nullptr, false);
        if (tileset.is_discarded()) place.Fail("not valid JSON");
        ReadTileset(tileset, firstGid, place, out);
    }
}

// The state of one walk over the layers. `map` must already have its size and scale, `kinds` must
// be complete, and `cells` must hold columns times rows entries, since tile layers index it
// without growing it.
struct Reader {
    TiledMap& map;
    const TileKinds& kinds;
    std::vector<TileKind> cells;  // row-major from the top, the strongest kind any layer gives
    // Runs across all object layers, so the limit is for the whole map.
    int objectCount = 0;

    // Calls itself for groups and joins their names into the layer name: "Walls" in group "Rooms"
    // becomes "Rooms/Walls". Groups are entered where they stand, so object layers keep their
    // order in the file. The layer limit is for each list, not for the total. Image layers are
    // skipped without an error.
    void Layers(const Json& layers, const std::string& prefix, int depth, const Place& mapPlace) {
        if (!layers.is_array()) mapPlace.Fail("\"layers\" must be a list");
        if (depth > TiledMap::MAX_GROUP_DEPTH) mapPlace.Fail("groups nest deeper than 8 levels");
        if (layers.size() > static_cast<std::size_t>(TiledMap::MAX_LAYERS)) mapPlace.Fail("more than 256 layers");
        for (const Json& layer : layers) {
            if (!layer.is_object()) mapPlace.Fail("a layer must be an object");
            Place place = mapPlace;
            std::string name = Text(layer, "name", mapPlace);
            place.layer = prefix + name;
            std::string type = Text(layer, "type", place);
            if (type == "tilelayer") TileLayer(layer, place);
            else if (type == "objectgroup") ObjectLayer(layer, place);
            else if (type == "group") Layers(Member(layer, "layers", place), place.layer + "/", depth + 1, mapPlace);
            else if (type != "imagelayer") place.Fail("unknown layer type '" + type + "'");
        }
    }

    // Merges one layer into `cells`. A tile's own kind comes before the layer's "kind" property,
    // which only fills in for tiles that have none.
    void TileLayer(const Json& layer, const Place& place) {
        // Tested before "data" is looked for, so the user is told which setting to change rather
        // than that a key is missing.
        if (layer.contains("chunks")) place.Fail("infinite maps are not supported; turn off \"Infinite\" in the map properties");
        if (Text(layer, "encoding", place) == "base64" || layer.contains("compression"))
            place.Fail("tile data must be CSV (Map > Map Properties > Tile Layer Format: CSV)");
        int width = WholeNumber(layer, "width", 0, TiledMap::MAX_SIDE, place);
        int height = WholeNumber(layer, "height", 0, TiledMap::MAX_SIDE, place);
        // Index i must mean the same cell in the layer and in `cells`, which holds only when both
        // have the same width and height.
        if (width != map.columns || height != map.rows)
            place.Fail("the layer is " + std::to_string(width) + " x " + std::to_string(height) + " tiles, the map " +
                       std::to_string(map.columns) + " x " + std::to_string(map.rows));
        if (Number(layer, "offsetx", 0, place) != 0 || Number(layer, "offsety", 0, place) != 0)
            place.Fail("tile layers must not be offset");
        const Json& data = Member(layer, "data", place);
        if (!data.is_array()) place.Fail("\"data\" must be a list of tile ids");
        std::size_t expected = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
        if (data.size() != expected)
            place.Fail("\"data\" has " + std::to_string(data.size()) + " tiles, expected " + std::to_string(expected));
        TileKind layerKind = TileKind::Empty;
        bool hasLayerKind = KindProperty(ReadProperties(layer, place), layerKind, place);
        for (std::size_t i = 0; i < expected; ++i) {
            const Json& v = data[i];
            // The unsigned test refuses negative numbers and fractions; the limit makes the 32-bit
            // read below exact.
            if (!v.is_number_unsigned() || v.get<std::uint64_t>() > 0xFFFFFFFFull)
                place.Fail("tile " + std::to_string(i) + " is not a tile id");
            // A flipped or turned tile has the kind of the plain one: 0x80000005 becomes 5.
            std::uint32_t gid = v.get<std::uint32_t>() & ~GID_FLAGS;
            // Id 0 is a cell with no tile, so it leaves whatever another layer put there.
            if (gid == 0) continue;
            TileKind kind;
            auto it = kinds.kinds.find(gid);
            // Comes before the kind lookups, or a layer kind would cover up an id that no tileset
            // defines. Every branch that does not fail sets `kind`.
            if (kinds.RangeOf(gid) == nullptr) {
                place.Fail("cell " + Cell(i) + ": tile id " + std::to_string(gid) + " belongs to no tileset");
            } else if (it != kinds.kinds.end()) {
                kind = it->second;
            } else if (hasLayerKind) {
                kind = layerKind;
            } else {
                place.Fail("cell " + Cell(i) + ": tile id " + std::to_string(gid) +
                           " has no \"kind\" property (Floor, Wall or Empty) and neither has the layer");
            }
            // Walls win over floors, floors over empty cells, whatever the layer order.
            if (static_cast<int>(kind) > static_cast<int>(cells[i])) cells[i] = kind;
        }
    }

    // Both numbers count from 0: in a map of 5 columns, index 7 is column 2 row 1.
    std::string Cell(std::size_t index) const {
        return "column " + std::to_string(index % static_cast<std::size_t>(map.columns)) + " row " +
               std::to_string(index / static_cast<std::size_t>(map.columns));
    }

    // `place` is a copy because the loop changes its object part while the caller's must stay as
    // it was.
    void ObjectLayer(const Json& layer, Place place) {
        TiledObjectLayer out;
        out.name = place.layer;
        out.properties = ReadProperties(layer, place);
        if (Number(layer, "offsetx", 0, place) != 0 || Number(layer, "offsety", 0, place) != 0)
            place.Fail("object layers must not be offset");
        const Json& objects = Member(layer, "objects", place);
        if (!objects.is_array()) place.Fail("\"objects\" must be a list");
        for (const Json& o : objects) {
            if (++objectCount > TiledMap::MAX_OBJECTS) place.Fail("more than 20000 objects");
            // Put back for each object, so an error found before the id and name are read is not
            // blamed on the previous object.
            place.object = "object";
            if (!o.is_object()) place.Fail("an object must be an object");
            out.objects.push_back(Object(o, place));
        }
        map.objectLayers.push_back(std::move(out));
    }

    // Fills in `place` as soon as id and name are known, so later errors name the object.
    // Positions are worked out in doubles and pixels and narrowed to float only when stored.
    TiledObject Object(const Json& o, Place& place) {
        TiledObject object;
        object.id = WholeNumber(o, "id", 1, 0x7FFFFFFF, place);
        object.name = Text(o, "name", place);
        place.object = "object '" + object.name + "' (id " + std::to_string(object.id) + ")";
        object.type = Text(o, "type", place);
        // Tiled files may hold an object's type under either key; "class" is read only when "type"
        // is missing or empty.
        if (object.type.empty()) object.type = Text(o, "class", place);
        object.layer = place.layer;
        // A shape key set to false is let through, as it does not make the object that shape.
        for (const char* shape : {"ellipse", "polygon", "polyline", "text"})
            if (o.contains(shape) && !(o[shape].is_boolean() && !o[shape].get<bool>()))
                place.Fail(std::string("a ") + shape + " object; use a rectangle, a point or a tile");
        if (auto p = o.find("point"); p != o.end()) {
            if (!p->is_boolean()) place.Fail("\"point\" must be true or false");
            object.point = p->get<bool>();
        }
        if (auto g = o.find("gid"); g != o.end()) {
            if (!g->is_number_unsigned() || g->get<std::uint64_t>() > 0xFFFFFFFFull) place.Fail("\"gid\" is not a tile id");
            // After the range check this cannot be 0, because first ids start at 1. That is why a
            // gid other than 0 marks a tile object further down.
            object.gid = g->get<std::uint32_t>() & ~GID_FLAGS;
            if (kinds.RangeOf(object.gid) == nullptr) place.Fail("tile id " + std::to_string(object.gid) + " belongs to no tileset");
        }
        double x = Number(o, "x", 0, place), y = Number(o, "y", 0, place);
        double w = Number(o, "width", 0, place), h = Number(o, "height", 0, place);
        if (w < 0 || h < 0) place.Fail("negative size");
        double rotation = Number(o, "rotation", 0, place);
        double angle = rotation * 3.14159265358979323846 / 180.0;
        double c = std::cos(angle), s = std::sin(angle);
        // Rectangles turn about their top-left corner, tiles about their bottom-left (y down).
        double hx = w * 0.5, hy = object.gid != 0 ? -h * 0.5 : h * 0.5;
        // Turns the offset from the anchor corner to the centre, then adds the anchor. A 32 by 16
        // rectangle at (32, 32) turned by 90 degrees has the offset (16, 8), which becomes (-8,
        // 16), so its centre is (24, 48).
        double cx = x + c * hx - s * hy;
        double cy = y + s * hx + c * hy;
        // A point has no extent, so its own position stands in for the centre and any size or turn
        // has no effect on it.
        if (object.point) cx = x, cy = y, w = 0, h = 0;
        float upp = map.UnitsPerPixel();
        // Measured from the bottom edge: with 10 rows of 16 pixels the map is 160 high, and a
        // centre at y 40 ends up 120 pixels above the bottom, before scaling.
        double mapHeight = static_cast<double>(map.rows) * map.tilePixels;
        object.position = {static_cast<float>(cx * upp), static_cast<float>((mapHeight - cy) * upp)};
        object.size = {static_cast<float>(w * upp), static_cast<float>(h * upp)};
        // Turning y over reverses the sense of rotation, so a turn of 90 in the file is stored as
        // -90.
        object.rotation = static_cast<float>(-rotation);
        object.properties = ReadProperties(o, place);
        return object;
    }
};

// A content file no larger than the cap: the size is asked before anything is read.
bool ReadCapped(const std::string& path, std::string& text) {
    // Checked first, so a path outside the content root never reaches the file system.
    if (!Resources::IsSafePath(path)) return false;
    std::error_code ec;
    std::uintmax_t size = std::filesystem::file_size(Resources::FullPath(path), ec);
    // A missing file sets the error code and so ends here too.
    if (ec || size > TiledMap::MAX_FILE_BYTES) return false;
    return Resources::ReadText(path, text);
}

}  // namespace

const TiledProperty* TiledObject::Find(const std::string& propertyName) const { return FindProperty(properties, propertyName); }

// Joins `relative` to the folder of `from` and resolves "." and ".." by text alone. From
// "maps/a/level.json", "../tiles/x.json" gives "maps/tiles/x.json". An empty result means refused.
std::string TiledLoader::JoinPath(const std::string& from, const std::string& relative) {
    if (relative.empty() || relative[0] == '/') return "";
    std::vector<std::string> parts;
    std::size_t slash = from.rfind('/');
    std::string joined = (slash == std::string::npos ? "" : from.substr(0, slash + 1)) + relative;
    std::size_t start = 0;
    // The bound includes the size itself: a trailing slash then yields one last empty part, which
    // is dropped, and the step past the end stops the loop.
    while (start <= joined.size()) {
        std::size_t end = joined.find('/', start);
        if (end == std::string::npos) end = joined.size();
        std::string part = joined.substr(start, end - start);
        if (part == "..") {
            // Climbing above the root is an error rather than being cut short: "../../x.json" from
            // "maps/a.json" gives an empty result.
            if (parts.empty()) return "";
            parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    std::string out;
    for (const std::string& part : parts) out += (out.empty() ? "" : "/") + part;
    return out;
}

// Before the header checks pass, `out` is left alone; a later failure leaves it partly filled, so
// use it only after true.
bool TiledLoader::Parse(const std::string& text, const std::string& source, const TiledFileReader& readFile, TiledMap& out,
                        std::string& error) {
    Place place{source, "", ""};
    try {
        // Tested here as well as in ReadCapped, since Parse can be handed text from elsewhere.
        if (text.size() > TiledMap::MAX_FILE_BYTES) place.Fail("the file is larger than 16 MB");
        Json map = Json::parse(text, nullptr, false);
        if (map.is_discarded()) place.Fail("not valid JSON");
        if (!map.is_object() || Text(map, "type", place) != "map") place.Fail("not a Tiled map (\"type\" is not \"map\")");
        if (Text(map, "orientation", place) != "orthogonal") place.Fail("only orthogonal maps are supported");
        if (map.contains("infinite") && !(map["infinite"].is_boolean() && !map["infinite"].get<bool>()))
            place.Fail("infinite maps are not supported; turn off \"Infinite\" in the map properties");
        out = TiledMap{};
        out.source = source;
        // At least 1, which also keeps Cell from dividing by zero.
        out.columns = WholeNumber(map, "width", 1, TiledMap::MAX_SIDE, place);
        out.rows = WholeNumber(map, "height", 1, TiledMap::MAX_SIDE, place);
        out.tilePixels = WholeNumber(map, "tilewidth", 1, 4096, place);
        if (WholeNumber(map, "tileheight", 1, 4096, place) != out.tilePixels) place.Fail("tiles must be square");
        out.properties = ReadProperties(map, place);
        // Must be settled before the layers are read, because objects are scaled as they are read.
        // Without the property the default scale stays.
        if (const TiledProperty* units = FindProperty(out.properties, "unitsPerTile")) {
            if (!units->value.is_number() || !(units->value.get<double>() > 0 && units->value.get<double>() <= 1000))
                place.Fail("property 'unitsPerTile' must be a number above 0 and at most 1000");
            out.unitsPerTile = units->value.get<float>();
        }
        TileKinds kinds;
        ReadTilesets(map, source, readFile, place, kinds);
        Reader reader{out, kinds, std::vector<TileKind>(static_cast<std::size_t>(out.columns) * out.rows, TileKind::Empty)};
        reader.Layers(Member(map, "layers", place), "", 0, place);
        // The numbers of TileKind are the ids that FromIds expects, 0 to 2, so a plain cast is
        // enough.
        std::vector<int> ids(reader.cells.size());
        for (std::size_t i = 0; i < ids.size(); ++i) ids[i] = static_cast<int>(reader.cells[i]);
        out.tiles = ids;
        std::string gridError;
        if (!out.grid.FromIds(ids, out.columns, gridError)) place.Fail(gridError);
        // Ids must be unique over all object layers, not just within one. The pointers stay good
        // because the layers no longer change at this point.
        std::map<int, const TiledObject*> byId;
        for (const TiledObjectLayer& layer : out.objectLayers)
            for (const TiledObject& object : layer.objects)
                if (!byId.emplace(object.id, &object).second)
                    Place{source, layer.name, "object '" + object.name + "'"}.Fail("id " + std::to_string(object.id) + " is used twice");
    } catch (const Failure& e) {
        error = e.what();
        return false;
    }
    return true;
}

bool TiledLoader::Load(const std::string& path, TiledMap& out, std::string& error) {
    std::string text;
    if (!ReadCapped(path, text)) {
        error = path + ": the map cannot be read (missing, outside the content root or larger than 16 MB)";
        return false;
    }
    // The path doubles as `source`, so tilesets are found relative to the map, and they go through
    // the same capped reader as the map.
    return Parse(text, path, ReadCapped, out, error);
}

}  // namespace Engine
