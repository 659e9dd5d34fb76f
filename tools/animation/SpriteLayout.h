#pragma once
// The character sheet layout: sprite rectangles by name (pixels from the sheet's top-left), their
// pivots and named points, turned into texture coordinates (origin bottom-left) and world sizes.

#include <map>
#include <string>

#include "engine/core/Vector2.h"

namespace AnimTool {

struct SpriteRect {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // texture coordinates, lower-left and upper-right
    float widthPx = 0, heightPx = 0;
    Engine::Vector2 pivot;  // 0..1 of the rectangle from its lower-left corner
    std::map<std::string, Engine::Vector2> points;
};

class SpriteLayout {
public:
    // Throws std::runtime_error on a missing or malformed file.
    static SpriteLayout Load(const std::string& path);

    const SpriteRect& Find(const std::string& name) const;  // throws for an unknown name
    bool Has(const std::string& name) const { return sprites.count(name) != 0; }
    // The rectangle of these texture coordinates, or "" when none matches.
    std::string NameOf(float x0, float y0, float x1, float y1) const;

    int width = 0, height = 0;
    float pixelsPerUnit = 20;

private:
    std::map<std::string, SpriteRect> sprites;
};

}  // namespace AnimTool
