/*
 * Keeps one shared table of 32 layer names and converts between names and numbers. Load fills the
 * table from the content root, and the LayerField reader looks names up in it. A name becomes a
 * number at that moment, so names from the file must be loaded before scene data that uses them.
 */
#include "engine/scene/Layers.h"

#include <array>

#include "engine/core/JsonFile.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace Engine {
namespace {
std::array<std::string, Layers::COUNT>& Names() {
    static std::array<std::string, Layers::COUNT> names = [] {
        std::array<std::string, Layers::COUNT> n{};
        n[0] = "Default";
        n[2] = "IgnoreRaycast";
        n[5] = "UI";
        return n;
    }();
    return names;
}
}  // namespace

void Layers::ResetToDefaults() {
    auto& names = Names();
    names.fill("");
    names[0] = "Default";
    names[2] = "IgnoreRaycast";
    names[5] = "UI";
}

void Layers::SetName(int layer, const std::string& name) {
    if (layer >= 0 && layer < COUNT) Names()[static_cast<std::size_t>(layer)] = name;
}

bool Layers::Load() {
    Json data;
    std::string error;
    if (!JsonFile::ReadContent("config/layers.json", "layer list", data, error)) {
        Log::Error("Layers: " + error + " (content root " + Resources::Root() + ")");
        return false;
    }
    if (!data.is_object() || !data.contains("layers") || !data["layers"].is_object()) {
        Log::Error("Layers: config/layers.json: expected {\"layers\": {\"<number>\": \"<name>\"}}");
        return false;
    }
    // Starting from the defaults drops names left by an earlier load, while layers 0, 2 and 5 keep
    // theirs unless the file renames them.
    ResetToDefaults();
    for (const auto& [key, value] : data["layers"].items()) {
        // A key that does not start with a number makes stoi throw, which leaves -1 here and fails
        // the range test below.
        int layer = -1;
        try {
            layer = std::stoi(key);
        } catch (const std::exception&) {
        }
        if (layer < 0 || layer >= COUNT || !value.is_string()) {
            Log::Error("Layers: config/layers.json: bad entry '" + key + "'");
            return false;
        }
        SetName(layer, value.get<std::string>());
    }
    return true;
}

int Layers::NameToLayer(const std::string& name) {
    const auto& names = Names();
    // Unnamed layers hold empty text, so without the empty test an empty name would match layer 1
    // in the default table. For a name used twice, the lowest number wins.
    for (int i = 0; i < COUNT; ++i)
        if (!name.empty() && names[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

std::string Layers::LayerToName(int layer) {
    return layer >= 0 && layer < COUNT ? Names()[static_cast<std::size_t>(layer)] : std::string();
}

void FieldCodec<LayerField>::Read(const Json& v, LayerField& out, LoadContext& ctx) {
    if (v.is_number_integer()) {
        int layer = v.get<int>();
        if (layer < 0 || layer >= Layers::COUNT) ctx.Fail("layer must be 0 to 31");
        out.value = layer;
        return;
    }
    if (v.is_string()) {
        int layer = Layers::NameToLayer(v.get<std::string>());
        if (layer < 0) ctx.Fail("unknown layer '" + v.get<std::string>() + "'");
        out.value = layer;
        return;
    }
    ctx.Fail("expected a layer name or number");
}

}  // namespace Engine
