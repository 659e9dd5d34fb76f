/*
 * Turns JSON recipes into checked Sheet objects. LoadSheet reads a recipe, fills gaps from the
 * layout it may name, patches and adds sprites while everything is still JSON, and only then lets
 * ParseSprites expand the entries into frames, so that step need not know where an entry came
 * from. FindRecipes lists the recipes, LoadPalette reads shared variables, and Substitute replaces
 * {{name}} placeholders from a list of scopes. Structural errors throw RecipeError with their
 * context, while a value of the wrong JSON type read through get throws the JSON library's own
 * exception.
 */
#include "tools/art/Recipe.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace ArtTool {
namespace fs = std::filesystem;

std::string ReadText(const fs::path& path, const std::string& context) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw RecipeError(context + ": cannot open '" + path.generic_string() + "'");
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The context is used only when the file cannot be opened; parse errors name the file itself. An
// empty file is a parse error as well.
Json ReadJson(const fs::path& path, const std::string& context) {
    const std::string text = ReadText(path, context);
    try {
        return Json::parse(text);
    } catch (const std::exception& e) {
        throw RecipeError(path.generic_string() + ": invalid JSON: " + e.what());
    }
}

namespace {

// The length must match N exactly, so a rect with three or five numbers is rejected instead of
// being padded or cut.
template <std::size_t N>
std::array<double, N> Numbers(const Json& j, const std::string& what, const std::string& context) {
    std::array<double, N> out{};
    if (!j.is_array() || j.size() != N)
        throw RecipeError(context + ": '" + what + "' must be an array of " + std::to_string(N) + " numbers");
    for (std::size_t i = 0; i < N; ++i) {
        if (!j[i].is_number()) throw RecipeError(context + ": '" + what + "' must hold numbers");
        out[i] = j[i].get<double>();
    }
    return out;
}

Layer ParseLayer(const Json& j, const std::string& context) {
    Layer layer;
    if (j.contains("svg")) layer.svg = j["svg"].get<std::string>();
    if (j.contains("generator")) layer.generator = j["generator"].get<std::string>();
    // The two sides are equal when neither or both are set, so one comparison rejects both cases.
    // An empty string counts as not set.
    if (layer.svg.empty() == layer.generator.empty())
        throw RecipeError(context + ": a layer needs exactly one of 'svg' or 'generator'");
    if (j.contains("vars")) layer.vars = j["vars"];
    if (j.contains("params")) layer.params = j["params"];
    if (j.contains("seed")) layer.seed = j["seed"].get<std::uint64_t>();
    if (j.contains("opacity")) layer.opacity = j["opacity"].get<double>();
    if (j.contains("box")) {
        layer.box = Numbers<4>(j["box"], "box", context);
        layer.hasBox = true;
    }
    return layer;
}

// Expands one recipe entry (possibly multi-frame) into sprites.
void ParseSprites(const std::string& baseName, const Json& j, const std::string& context, std::vector<Sprite>& out) {
    const std::string ctx = context + ": sprite '" + baseName + "'";
    if (!j.is_object()) throw RecipeError(ctx + ": must be an object");
    if (!j.contains("rect")) throw RecipeError(ctx + ": missing 'rect'");
    const auto rect = Numbers<4>(j["rect"], "rect", ctx);
    Sprite proto;
    // Fractions are cut off towards zero, so 10.9 becomes 10.
    proto.rect = {static_cast<int>(rect[0]), static_cast<int>(rect[1]), static_cast<int>(rect[2]), static_cast<int>(rect[3])};
    if (j.contains("pivot")) {
        const auto p = Numbers<2>(j["pivot"], "pivot", ctx);
        proto.pivot = {p[0], p[1]};
    }
    if (j.contains("points")) proto.points = j["points"];
    if (j.contains("flip")) {
        proto.flip = j["flip"].get<std::string>();
        if (proto.flip != "horizontal" && proto.flip != "vertical")
            throw RecipeError(ctx + ": 'flip' must be \"horizontal\" or \"vertical\"");
    }
    if (j.contains("vars")) proto.vars = j["vars"];
    if (j.contains("allowEmpty")) proto.allowEmpty = j["allowEmpty"].get<bool>();
    if (j.contains("layers")) {
        for (const Json& l : j["layers"]) proto.layers.push_back(ParseLayer(l, ctx));
    } else {
        // Without 'layers' the entry itself is read as its only layer, so its 'vars' end up on the
        // sprite and on that layer.
        proto.layers.push_back(ParseLayer(j, ctx));
    }
    const int frames = j.contains("frames") ? j["frames"].get<int>() : 1;
    if (frames < 1) throw RecipeError(ctx + ": 'frames' must be at least 1");
    // By default frames run to the right, one sprite width apart, in a single row, because columns
    // falls back to the frame count. Further rows start one sprite height lower.
    std::array<double, 2> step{static_cast<double>(proto.rect[2]), 0};
    if (j.contains("step")) step = Numbers<2>(j["step"], "step", ctx);
    const int columns = j.contains("columns") ? j["columns"].get<int>() : frames;
    std::array<double, 2> rowStep{0, static_cast<double>(proto.rect[3])};
    if (j.contains("rowStep")) rowStep = Numbers<2>(j["rowStep"], "rowStep", ctx);
    for (int i = 0; i < frames; ++i) {
        Sprite s = proto;
        // Several frames get their index appended, as in puff0 and puff1; a single frame keeps the
        // plain name.
        s.name = frames > 1 ? baseName + std::to_string(i) : baseName;
        // With a 64x64 rect at (0, 0), 6 frames and 4 columns, frame 5 has column 1 and row 1 and
        // lands at (64, 64). The max keeps a column count of zero or less from breaking the
        // division.
        const int col = i % std::max(columns, 1), row = i / std::max(columns, 1);
        s.rect[0] += static_cast<int>(col * step[0] + row * rowStep[0]);
        s.rect[1] += static_cast<int>(col * step[1] + row * rowStep[1]);
        s.frame = i;
        s.frames = frames;
        out.push_back(std::move(s));
    }
}

}  // namespace

Sheet LoadSheet(const fs::path& artRoot, const fs::path& recipePath, const std::string& name) {
    const std::string ctx = recipePath.generic_string();
    Json recipe = ReadJson(recipePath, ctx);
    Sheet sheet;
    sheet.name = name;
    sheet.recipe = recipePath;
    Json spriteTable = Json::object();
    if (recipe.contains("layout")) {
        const fs::path layoutPath = artRoot / recipe["layout"].get<std::string>();
        Json layout = ReadJson(layoutPath, ctx);
        for (const char* key : {"width", "height", "pixelsPerUnit"}) {
            // The recipe's own value wins; the layout only fills in what is absent.
            if (layout.contains(key) && !recipe.contains(key)) recipe[key] = layout[key];
        }
        if (layout.contains("sprites")) spriteTable = layout["sprites"];
        if (recipe.contains("overrides")) {
            for (auto& [spriteName, patch] : recipe["overrides"].items()) {
                // Checked before the patch is applied, because indexing a missing name would
                // create a new entry and hide a misspelt override.
                if (!spriteTable.contains(spriteName))
                    throw RecipeError(ctx + ": override of unknown sprite '" + spriteName + "'");
                // Replacing the drawing replaces the layer keys wholesale.
                if (patch.contains("layers") || patch.contains("svg") || patch.contains("generator")) {
                    // A 'layers' left behind would win over a new 'svg' in ParseSprites, and an
                    // old 'svg' beside a new 'generator' would fail in ParseLayer.
                    spriteTable[spriteName].erase("layers");
                    spriteTable[spriteName].erase("svg");
                    spriteTable[spriteName].erase("generator");
                }
                // The patch is shallow: a key such as 'vars' replaces the layout's whole value and
                // is not merged with it.
                for (auto& [k, v] : patch.items()) spriteTable[spriteName][k] = v;
            }
        }
    }
    if (recipe.contains("sprites")) {
        for (auto& [k, v] : recipe["sprites"].items()) {
            if (spriteTable.contains(k)) throw RecipeError(ctx + ": sprite '" + k + "' defined twice");
            spriteTable[k] = v;
        }
    }
    if (!recipe.contains("width") || !recipe.contains("height")) throw RecipeError(ctx + ": missing 'width' or 'height'");
    sheet.width = recipe["width"].get<int>();
    sheet.height = recipe["height"].get<int>();
    if (sheet.width <= 0 || sheet.height <= 0 || sheet.width > 8192 || sheet.height > 8192)
        throw RecipeError(ctx + ": sheet size out of range");
    if (recipe.contains("pixelsPerUnit")) sheet.pixelsPerUnit = recipe["pixelsPerUnit"].get<int>();
    if (recipe.contains("vars")) sheet.vars = recipe["vars"];
    for (auto& [k, v] : spriteTable.items()) ParseSprites(k, v, ctx, sheet.sprites);
    if (sheet.sprites.empty()) throw RecipeError(ctx + ": no sprites");

    // Names unique, rects inside the sheet and not overlapping.
    for (std::size_t i = 0; i < sheet.sprites.size(); ++i) {
        const Sprite& a = sheet.sprites[i];
        const auto& r = a.rect;
        if (r[2] <= 0 || r[3] <= 0 || r[0] < 0 || r[1] < 0 || r[0] + r[2] > sheet.width || r[1] + r[3] > sheet.height) {
            throw RecipeError(ctx + ": sprite '" + a.name + "' rect [" + std::to_string(r[0]) + ", " + std::to_string(r[1]) +
                              ", " + std::to_string(r[2]) + ", " + std::to_string(r[3]) + "] lies outside the " +
                              std::to_string(sheet.width) + "x" + std::to_string(sheet.height) + " sheet");
        }
        for (std::size_t k = 0; k < i; ++k) {
            const Sprite& b = sheet.sprites[k];
            if (a.name == b.name) throw RecipeError(ctx + ": sprite name '" + a.name + "' used twice");
            const auto& q = b.rect;
            // The comparisons are strict, so rects may share an edge: [0, 0, 64, 64] and [64, 0,
            // 64, 64] do not overlap because 64 < 64 is false.
            const bool overlap = r[0] < q[0] + q[2] && q[0] < r[0] + r[2] && r[1] < q[1] + q[3] && q[1] < r[1] + r[3];
            if (overlap) throw RecipeError(ctx + ": sprites '" + a.name + "' and '" + b.name + "' overlap");
        }
    }
    return sheet;
}

// Each pass expands one level of nesting, and a pass that finds nothing ends the work. If a is
// "{{b}}" and b is "#FFFFFF", then "{{a}}" needs two passes plus a final one that confirms. Six
// passes therefore allow five levels, and a variable that refers to itself ends in the throw
// instead of looping forever.
std::string Substitute(std::string text, const std::vector<const Json*>& scopes, const std::string& context) {
    for (int depth = 0; depth < 6; ++depth) {
        std::string out;
        out.reserve(text.size());
        std::size_t pos = 0;
        bool any = false;
        while (true) {
            const std::size_t open = text.find("{{", pos);
            if (open == std::string::npos) {
                out.append(text, pos, std::string::npos);
                break;
            }
            const std::size_t close = text.find("}}", open + 2);
            if (close == std::string::npos) throw RecipeError(context + ": unterminated '{{'");
            std::string key = text.substr(open + 2, close - open - 2);
            key.erase(0, key.find_first_not_of(' '));
            // For a blank key npos + 1 wraps to 0, so the key is simply empty and is looked up
            // like any other.
            key.erase(key.find_last_not_of(' ') + 1);
            const Json* found = nullptr;
            // The first scope that holds the key wins, so callers list the most specific scope
            // first.
            for (const Json* scope : scopes) {
                if (scope->contains(key)) {
                    found = &(*scope)[key];
                    break;
                }
            }
            if (!found) throw RecipeError(context + ": unknown variable '{{" + key + "}}'");
            out.append(text, pos, open - pos);
            // Strings go in raw, because dump would wrap them in quotes; other values go in as
            // their JSON text.
            out += found->is_string() ? found->get<std::string>() : found->dump();
            pos = close + 2;
            any = true;
        }
        text = std::move(out);
        if (!any) return text;
    }
    throw RecipeError(context + ": variables nest too deeply");
}

std::vector<std::pair<std::string, fs::path>> FindRecipes(const fs::path& artRoot) {
    std::vector<std::pair<std::string, fs::path>> out;
    const fs::path dir = artRoot / "sheets";
    if (!fs::is_directory(dir)) throw RecipeError(dir.generic_string() + ": no sheet recipes folder");
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        // The name is the path below the folder without its extension, with forward slashes:
        // sheets/units/tank.json becomes units/tank.
        fs::path rel = fs::relative(entry.path(), dir);
        rel.replace_extension();
        out.emplace_back(rel.generic_string(), entry.path());
    }
    // Directory iteration has no defined order, so sorting keeps the result the same from run to
    // run.
    std::sort(out.begin(), out.end());
    return out;
}

Json LoadPalette(const fs::path& artRoot) {
    const fs::path palettePath = artRoot / "palette.json";
    // The palette is optional: a missing file, like a file without 'vars', gives an empty scope. A
    // file that exists but does not parse still throws.
    if (!fs::exists(palettePath)) return Json::object();
    Json p = ReadJson(palettePath, palettePath.generic_string());
    return p.contains("vars") ? p["vars"] : Json::object();
}

}  // namespace ArtTool
