#pragma once
// The debug button of the sample scenes: a screen-space button with a text that runs an action when clicked.

#include <functional>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/scene/Transform.h"
#include "game/kit/Button_UI.h"

namespace Samples {

struct DebugButtonLook {
    Engine::Vector2 size{220, 76};
    // Where on the parent the position is measured from (0..1 of the parent; (0, 1) is its top left).
    Engine::Vector2 anchor{0, 1};
    float fontSize = 30;
    std::string sprite = "Samples/SamplesUI#DebugButton";
    Engine::Color textColor = Engine::Color::FromBytes(0x14, 0x18, 0x1F);
};

// A child "<text>" of `parent` (a canvas or an object under one) at `anchoredPosition`; returns its
// kit button, whose click action is `onClick`.
Quillfen::Utils::Button_UI* CreateDebugButton(Engine::Transform& parent, Engine::Vector2 anchoredPosition, const std::string& text,
                                              std::function<void()> onClick, const DebugButtonLook& look = {});

// A text child of `parent` filling it, centred.
void AddLabel(Engine::Transform& parent, const std::string& text, float fontSize, Engine::Color color);

}  // namespace Samples
