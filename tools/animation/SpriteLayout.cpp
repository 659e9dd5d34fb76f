/*
 * Turns a JSON list of pixel rectangles into texture coordinates and answers lookups on them. Load
 * builds the whole map once, and Find and NameOf then only read it, one going from name to
 * rectangle, the other back from coordinates to name.
 */
#include "tools/animation/SpriteLayout.h"

#include <cmath>
#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace AnimTool {

SpriteLayout SpriteLayout::Load(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read sprite layout " + path);
    nlohmann::json j = nlohmann::json::parse(in);
    SpriteLayout layout;
    layout.width = j.at("width").get<int>();
    layout.height = j.at("height").get<int>();
    layout.pixelsPerUnit = j.value("pixelsPerUnit", 20.0f);
    float w = static_cast<float>(layout.width), h = static_cast<float>(layout.height);
    for (const auto& [name, s] : j.at("sprites").items()) {
        const auto& r = s.at("rect");
        float x = r[0].get<float>(), y = r[1].get<float>(), rw = r[2].get<float>(), rh = r[3].get<float>();
        SpriteRect rect;
        rect.x0 = x / w;
        rect.x1 = (x + rw) / w;
        // The flip swaps the edges: the lower pixel edge gives y0. On a sheet 512 high, y = 0 with
        // rh = 128 gives y0 = 0.75 and y1 = 1.
        rect.y0 = 1.0f - (y + rh) / h;  // pixels count from the top, texture coordinates from the bottom
        rect.y1 = 1.0f - y / h;
        rect.widthPx = rw;
        rect.heightPx = rh;
        if (s.contains("pivot")) rect.pivot = {s["pivot"][0].get<float>(), s["pivot"][1].get<float>()};
        else rect.pivot = {0.5f, 0.5f};
        if (s.contains("points"))
            for (const auto& [pointName, p] : s["points"].items()) rect.points[pointName] = {p[0].get<float>(), p[1].get<float>()};
        layout.sprites[name] = rect;
    }
    return layout;
}

// The reference points into the map, so it must not outlive this layout.
const SpriteRect& SpriteLayout::Find(const std::string& name) const {
    auto it = sprites.find(name);
    if (it == sprites.end()) throw std::runtime_error("unknown sprite '" + name + "' in the layout");
    return it->second;
}

// Scans in name order, so of several names sharing one rectangle the alphabetically first is
// returned.
std::string SpriteLayout::NameOf(float x0, float y0, float x1, float y1) const {
    for (const auto& [name, r] : sprites)
        if (std::fabs(r.x0 - x0) < 1e-3f && std::fabs(r.y0 - y0) < 1e-3f && std::fabs(r.x1 - x1) < 1e-3f &&
            std::fabs(r.y1 - y1) < 1e-3f)
            return name;
    return "";
}

}  // namespace AnimTool
