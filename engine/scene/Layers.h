#pragma once
// The 32 numbered layers and their names, read from "config/layers.json" of the content root.

#include <string>

#include "engine/scene/FieldCodec.h"

namespace Engine {

class Layers {
public:
    static constexpr int COUNT = 32;

    // Reads the names from the content root; false (with the defaults kept) when the file is bad.
    static bool Load();
    // Default names: 0 "Default", 2 "IgnoreRaycast", 5 "UI"; tests may set others.
    static void ResetToDefaults();
    static void SetName(int layer, const std::string& name);

    // -1 for an unknown name.
    static int NameToLayer(const std::string& name);
    static std::string LayerToName(int layer);
    static int Mask(int layer) { return layer >= 0 && layer < COUNT ? static_cast<int>(1u << layer) : 0; }
};

// A layer field in scene data: a number 0…31 or a layer name.
struct LayerField {
    int value = 0;
};

template <>
struct FieldCodec<LayerField> {
    static void Read(const Json& v, LayerField& out, LoadContext& ctx);
};

}  // namespace Engine
