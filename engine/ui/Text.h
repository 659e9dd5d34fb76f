#pragma once
// A UI text, laid out in the object's rectangle: `alignment` names the corner, edge centre or centre
// of the rectangle the text block is placed at, and lines are aligned on the same side.
// `fontSize` is the height of one line in canvas units. Text may run outside the rectangle.

#include <string>

#include "engine/render/TextLayout.h"
#include "engine/ui/Graphic.h"

namespace Engine {

class Text : public Graphic {
    ROLLFIRE_COMPONENT(Text)
public:
    std::string text;
    float fontSize = 40.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool bold = false;
    float lineSpacing = 1.0f;

    TextStyle Style(float alpha) const;
    // The point of the rectangle (local space) the text block is anchored at.
    Vector2 AnchorPoint() const;

    void Submit(UiDrawContext& ctx) override;
};

}  // namespace Engine
