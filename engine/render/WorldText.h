#pragma once
// A text in the world. One line of font size 10 is one world unit tall for characterSize 1
// (line height = fontSize × characterSize ÷ 10).

#include <string>

#include "engine/render/RendererComponent.h"
#include "engine/render/TextLayout.h"

namespace Engine {

class WorldText : public RendererComponent {
    ROLLFIRE_COMPONENT(WorldText)
public:
    static constexpr float WORLD_UNITS_PER_FONT_SIZE = 0.1f;

    std::string text;
    int fontSize = 13;
    float characterSize = 1.0f;
    Color color = Color::White();
    TextAnchor anchor = TextAnchor::UpperLeft;
    TextAlignment alignment = TextAlignment::Left;
    bool bold = false;
    float lineSpacing = 1.0f;

    TextStyle Style() const;
    void Submit(RenderQueue& queue) override;
};

}  // namespace Engine
