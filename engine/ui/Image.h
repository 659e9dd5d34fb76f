#pragma once
// A UI image: a sprite (or plain colour) stretched over the object's rectangle.
//   Simple  the whole rectangle
//   Filled  only the part `fillAmount` (0…1) of it, cut horizontally or vertically from `fillOrigin`
//           (0 left / bottom, 1 right / top); the sprite is cut, not squeezed (progress bars);
//           Radial360 cuts a pie from the top centre, clockwise (`fillOrigin` 1: anticlockwise)
//           (cool-down dials)
// `overrideSprite` (buttons' sprite swap) is drawn instead of `sprite` while set.

#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace Engine {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
    ROLLFIRE_COMPONENT(Image)
public:
    SpriteRef sprite;
    MaterialRef material;  // the default sprite material when none
    ImageType imageType = ImageType::Simple;  // "type" names the component in scene data
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    float fillAmount = 1.0f;

    SpriteRef overrideSprite;

    const SpriteRef& ActiveSprite() const { return overrideSprite ? overrideSprite : sprite; }
    // The drawn part of the rectangle in local space, with the texture coordinates of its corners;
    // false when nothing is drawn (fill 0).
    bool DrawnArea(Vector2& min, Vector2& max, Vector2& uv0, Vector2& uv1) const;
    // The pie of a radial fill of `amount` as up to four convex quads (one per quarter turn, a
    // triangle repeats its last corner), in the unit square's coordinates (0…1, y up); the count.
    static int RadialQuads(float amount, bool anticlockwise, Vector2 (&quads)[4][4]);

    void Submit(UiDrawContext& ctx) override;
};

}  // namespace Engine
