/*
 * Turns a loaded Tiled map into a level model of things with components, parents and references,
 * and refuses maps that break its rules. Map properties are read first, then every object with its
 * properties and template, and only then the links between objects, since a parent or reference
 * may name an object that comes later. Helpers report errors by throwing Failure, which
 * BuildLevelModel turns into false and a message. Code that uses the finished model may count on
 * parents and references being found and on parents not forming a ring.
 */
#include "game/level/LevelModel.h"

#include <cctype>
#include <map>
#include <stdexcept>

#include "engine/scene/ObjectTemplate.h"

namespace Level {

namespace {

using Engine::TiledObject;
using Engine::TiledProperty;

// Bounds the padding in SetAt: 999 is the highest index accepted, so a mistyped number cannot fill
// a list with thousands of nulls.
constexpr int MAX_INDEX = 1000;

struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One shared null, so that Field can return a reference even when it finds nothing.
const Json& NullJson() {
    static const Json null;
    return null;
}

// At most four digits, so std::stoi cannot overflow on it; a longer run of digits counts as a
// field name. The cast is needed because isdigit is undefined for negative char values.
bool IsIndex(const std::string& part) {
    if (part.empty() || part.size() > 4) return false;
    for (char c : part)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

// Empty parts are kept: "A..b" gives "A", "" and "b", which lets SetAt report the empty one.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

// Tiled writes colours as "#AARRGGBB" (or "#RRGGBB"); scene data reads "#RRGGBBAA".
Json ColorValue(const std::string& text) {
    // Moves the alpha pair to the end: "#80FF0000" becomes "#FF000080". A text of any other length
    // is passed through.
    if (text.size() == 9 && text[0] == '#') return "#" + text.substr(3) + text.substr(1, 2);
    return text;
}

Json PropertyValue(const TiledProperty& p) {
    // This one-key object is the form IsObjectReference recognises; it stays an id until the level
    // entries replace it with a path.
    if (p.type == "object") return Json{{"object", p.value}};
    if (p.type == "color") return ColorValue(p.value.get<std::string>());
    return p.value;
}

// Sets `value` at the path of field names and list indices under `node`.
void SetAt(Json& node, const std::vector<std::string>& path, std::size_t at, const Json& value, const std::string& property,
           const std::string& where) {
    // Takes one part per call and creates what is missing: an index makes a list, a name makes an
    // object. For "BoxCollider2D.size.0" the path is "size", "0", so the entry gains a "size" list
    // whose element 0 is the value.
    const std::string& part = path[at];
    bool last = at + 1 == path.size();
    if (part.empty()) throw Failure(where + ": property '" + property + "' has an empty part");
    if (IsIndex(part)) {
        int index = std::stoi(part);
        if (index >= MAX_INDEX) throw Failure(where + ": property '" + property + "': index " + part + " is too large");
        // Indices may arrive in any order. Setting index 2 first leaves nulls at 0 and 1, to be
        // filled by later properties or reported by CheckNoGaps.
        if (node.is_null()) node = Json::array();
        if (!node.is_array()) throw Failure(where + ": property '" + property + "' mixes a list and fields");
        while (node.size() <= static_cast<std::size_t>(index)) node.push_back(nullptr);
        if (last) node[static_cast<std::size_t>(index)] = value;
        else SetAt(node[static_cast<std::size_t>(index)], path, at + 1, value, property, where);
        return;
    }
    if (node.is_null()) node = Json::object();
    if (!node.is_object()) throw Failure(where + ": property '" + property + "' mixes a list and fields");
    if (last) {
        // Also catches a whole field given after one of its parts, such as "size" after "size.0".
        if (node.contains(part)) throw Failure(where + ": property '" + property + "' is given twice");
        node[part] = value;
    } else {
        SetAt(node[part], path, at + 1, value, property, where);
    }
}

// A list with a hole means an index was skipped: almost always a typo.
void CheckNoGaps(const Json& node, const std::string& path, const std::string& where) {
    // Run it only after all properties of the thing are read, as a list may have holes until then.
    // With "items.0" and "items.2" set, it reports "items.1".
    if (node.is_array()) {
        for (std::size_t i = 0; i < node.size(); ++i) {
            if (node[i].is_null())
                throw Failure(where + ": property '" + path + "." + std::to_string(i) +
                              "' is missing (list indices run from 0 without gaps)");
            CheckNoGaps(node[i], path + "." + std::to_string(i), where);
        }
    } else if (node.is_object() && !IsObjectReference(node)) {
        for (auto it = node.begin(); it != node.end(); ++it) CheckNoGaps(it.value(), path + "." + it.key(), where);
    }
}

// Gives the one entry for this type, adding it on first use, so that several properties of a
// component gather in the same place. The reference lasts only until the list grows.
Json& ComponentEntry(Json& components, const std::string& type) {
    for (Json& c : components)
        if (c["type"] == type) return c;
    components.push_back(Json{{"type", type}});
    return components.back();
}

void ReadProperty(const TiledProperty& p, LevelThing& thing) {
    const std::string& where = thing.where;
    // The reserved names are handled first and return; whatever is left must name a component.
    if (p.name == "note") return;
    if (p.name == "parent") {
        if (p.type != "object") throw Failure(where + ": property 'parent' must be an object property");
        thing.parent = p.value.get<int>();
        return;
    }
    if (p.name == "parentChild") {
        if (p.type != "string" || p.value.get<std::string>().empty() || p.value.get<std::string>()[0] == '/' ||
            p.value.get<std::string>().find("..") != std::string::npos)
            throw Failure(where + ": property 'parentChild' must be a path below the parent (\"Stage_1\")");
        thing.parentChild = p.value.get<std::string>();
        return;
    }
    if (p.name == "active") {
        if (p.type != "bool") throw Failure(where + ": property 'active' must be a bool");
        thing.active = p.value;
        return;
    }
    if (p.name == "scaleX" || p.name == "scaleY") {
        if (p.type != "float" && p.type != "int") throw Failure(where + ": property '" + p.name + "' must be a number");
        double v = p.value.get<double>();
        // Written as a negation so that NaN, which fails both comparisons, is refused too.
        if (!(v > 0 && v <= 1000)) throw Failure(where + ": property '" + p.name + "' must be above 0 and at most 1000");
        (p.name == "scaleX" ? thing.scaleX : thing.scaleY) = static_cast<float>(v);
        return;
    }
    if (p.name == "layer") {
        if (p.type != "string") throw Failure(where + ": property 'layer' must be a string (an engine layer name)");
        thing.engineLayer = p.value;
        return;
    }
    std::vector<std::string> path = Split(p.name, '.');
    const std::string& component = path[0];
    // Component names start with a capital, so a misspelt reserved word such as "parnet" ends up
    // here and does not become a component.
    if (component.empty() || !std::isupper(static_cast<unsigned char>(component[0])))
        throw Failure(where + ": property '" + p.name +
                      "' is neither Component.field, a Component to add, nor parent, active, layer or note");
    Json& entry = ComponentEntry(thing.components, component);
    // A bare component name adds the component without setting fields; the entry made above is all
    // it needs.
    if (path.size() == 1) {
        if (p.type != "bool" || !p.value.get<bool>())
            throw Failure(where + ": property '" + p.name + "' names a component: make it a bool set to true");
        return;
    }
    // "type" is the key under which the entry stores its component type, so a field of that name
    // would clash with it.
    if (path[1] == "type") throw Failure(where + ": property '" + p.name + "': 'type' is not a field");
    // The field is left unset, but the component entry made above stays.
    if (p.type == "object" && p.value.get<int>() == 0) return;  // an object property left empty
    std::vector<std::string> fieldPath(path.begin() + 1, path.end());
    if (IsIndex(fieldPath[0])) throw Failure(where + ": property '" + p.name + "' starts with an index; name the field first");
    SetAt(entry, fieldPath, 0, PropertyValue(p), p.name, where);
}

void ReadTemplate(LevelThing& thing) {
    // Without a type there is no template, and for an object of the scene the type is a path, not
    // a template name.
    if (thing.type.empty() || thing.IsSceneObject()) return;
    std::string error;
    Engine::TemplateRef source = Engine::ObjectTemplate::Load(thing.type, &error);
    if (!source) throw Failure(thing.where + ": " + error);
    const Json& data = source->Data();
    // Kept apart from the thing's own components, so Has and Field can see what the template
    // supplies without it being written into the entries.
    if (data.is_object() && data.contains("components") && data["components"].is_array())
        thing.templateComponents = data["components"];
}

LevelThing ReadThing(const TiledObject& object, const std::string& source, int layerParent) {
    LevelThing thing;
    thing.id = object.id;
    thing.name = object.name;
    thing.where = source + ": layer '" + object.layer + "', object '" + object.name + "' (id " + std::to_string(object.id) + ")";
    thing.type = object.type;
    thing.layer = object.layer;
    thing.position = object.position;
    thing.size = object.size;
    thing.rotation = object.rotation;
    thing.point = object.point;
    // The layer's parent is only a default: it is set before the properties are read, so an
    // object's own "parent" replaces it.
    thing.parent = layerParent == object.id ? 0 : layerParent;  // the layer's own anchor stays on the layer
    // A slash would read as one more level in the paths made from names.
    if (object.name.find('/') != std::string::npos) throw Failure(thing.where + ": an object name must not contain '/'");
    for (const TiledProperty& p : object.properties) ReadProperty(p, thing);
    for (const Json& c : thing.components) CheckNoGaps(c, c["type"].get<std::string>(), thing.where);
    ReadTemplate(thing);
    return thing;
}

// Id of the object that the layer's things hang under by default, or 0 for none.
int LayerParent(const Engine::TiledObjectLayer& layer, const std::string& source) {
    for (const TiledProperty& p : layer.properties) {
        if (p.name != "parent") continue;
        if (p.type != "object") throw Failure(source + ": layer '" + layer.name + "': property 'parent' must be an object property");
        return p.value.get<int>();
    }
    return 0;
}

// Checks what later code takes for granted when it climbs from child to parent. A parent taken
// over from the layer is held to the same rules as one set on the object.
void CheckParents(const LevelModel& model) {
    for (const LevelThing& thing : model.things) {
        if (thing.parent == 0) {
            if (!thing.parentChild.empty()) throw Failure(thing.where + ": 'parentChild' needs a 'parent'");
            continue;
        }
        const LevelThing* parent = model.Find(thing.parent);
        if (parent == nullptr) throw Failure(thing.where + ": its parent (id " + std::to_string(thing.parent) + ") is not on the map");
        if (thing.IsSceneObject()) throw Failure(thing.where + ": an object of the scene cannot take a parent from the map");
        if (parent->IsSceneObject()) throw Failure(thing.where + ": its parent must be a placed object, not the scene's " + parent->type);
        // Walking up more steps than there are objects means a ring.
        const LevelThing* up = parent;
        // If a parent further up is missing, the walk just ends; that gap is reported when the
        // loop reaches the thing that names it.
        for (std::size_t steps = 0; up != nullptr && up->parent != 0; ++steps) {
            if (steps > model.things.size()) throw Failure(thing.where + ": parents form a ring");
            up = model.Find(up->parent);
        }
    }
}

// Searches the components at any depth, so that a reference inside a list or nested field is
// checked as well. Afterwards Target can be dereferenced for each of them.
void CheckReferences(const LevelModel& model, const LevelThing& thing, const Json& node) {
    if (IsObjectReference(node)) {
        if (model.Target(node) == nullptr)
            throw Failure(thing.where + ": refers to object id " + std::to_string(node["object"].get<int>()) + ", which is not on the map");
    } else if (node.is_structured()) {
        for (const Json& child : node) CheckReferences(model, thing, child);
    }
}

void ReadMapProperties(const Engine::TiledMap& map, LevelModel& out) {
    for (const TiledProperty& p : map.properties) {
        if (p.name == "unitsPerTile" || p.name == "note") continue;
        // rfind with position 0 tests for a prefix, and "TileMap." is 8 characters long. A second
        // dot is refused, so only top-level fields can be set.
        std::string field = p.name.rfind("TileMap.", 0) == 0 ? p.name.substr(8) : "";
        if (field.empty() || field.find('.') != std::string::npos)
            throw Failure(map.source + ": map property '" + p.name + "' is neither unitsPerTile, note nor TileMap.<field>");
        // MakeLevelEntries writes tiles, columns and tileSize after copying these fields, so a
        // value given here would be lost.
        if (field == "tiles" || field == "columns" || field == "tileSize" || field == "rows")
            throw Failure(map.source + ": map property '" + p.name + "': the tile layers give that");
        out.tileMapFields[field] = PropertyValue(p);
    }
    // Such a layer would put a second child called "Tiles" next to the tile map, and paths through
    // that name would be ambiguous.
    for (const Engine::TiledObjectLayer& layer : map.objectLayers)
        if (layer.name == "Tiles" || layer.name.rfind("Tiles/", 0) == 0)
            throw Failure(map.source + ": layer '" + layer.name + "': the name 'Tiles' is the tile map's own");
}

}  // namespace

// Exactly one key is required, so an object that has "object" among other fields is treated as
// plain data.
bool IsObjectReference(const Json& value) { return value.is_object() && value.size() == 1 && value.contains("object"); }

// True whether the component was added on the map or comes with the template.
bool LevelThing::Has(const std::string& component) const {
    for (const Json* list : {&components, &templateComponents})
        for (const Json& c : *list)
            if (c.is_object() && c.value("type", "") == component) return true;
    return false;
}

// The thing's own components are searched first, so a value from the map hides the template's. If
// its own entry lacks the field, the search goes on to the template; null means neither has it.
const Json& LevelThing::Field(const std::string& component, const std::string& field) const {
    for (const Json* list : {&components, &templateComponents})
        for (const Json& c : *list)
            if (c.is_object() && c.value("type", "") == component && c.contains(field)) return c[field];
    return NullJson();
}

// The pointer goes into things and holds only while that vector is not changed.
const LevelThing* LevelModel::Find(int id) const {
    for (const LevelThing& thing : things)
        if (thing.id == id) return &thing;
    return nullptr;
}

std::vector<const LevelThing*> LevelModel::ChildrenOf(int id) const {
    std::vector<const LevelThing*> children;
    // Parent 0 means no parent, so without the test on id, asking for 0 would return all the
    // things that have none.
    for (const LevelThing& thing : things)
        if (thing.parent == id && id != 0) children.push_back(&thing);
    return children;
}

// Null when the value is not a reference, its id is not an integer, or no thing has that id.
const LevelThing* LevelModel::Target(const Json& reference) const {
    if (!IsObjectReference(reference) || !reference["object"].is_number_integer()) return nullptr;
    return Find(reference["object"].get<int>());
}

bool BuildLevelModel(Engine::TiledMap map, LevelModel& out, std::string& error) {
    out = LevelModel{};
    out.source = map.source;
    try {
        ReadMapProperties(map, out);
        for (const Engine::TiledObjectLayer& layer : map.objectLayers) {
            int layerParent = LayerParent(layer, map.source);
            for (const TiledObject& object : layer.objects) out.things.push_back(ReadThing(object, map.source, layerParent));
        }
        // Has to wait until all layers are read, because Find sees only the things added so far.
        CheckParents(out);
        for (const LevelThing& thing : out.things) CheckReferences(out, thing, thing.components);
    } catch (const Failure& e) {
        error = e.what();
        return false;
    }
    // Moved last, since the loops above still read from map. After a failure out may hold some
    // things but no map, so use it only when the result is true.
    out.map = std::move(map);
    return true;
}

}  // namespace Level
