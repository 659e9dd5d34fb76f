#pragma once
// Small helpers for UI made by code (the house ads, the ads test overlay): rectangles, labels, buttons.

#include <functional>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/render/TextLayout.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
class Text;
class Image;
}  // namespace Engine

namespace Ads::UiBuild {

struct Place {
    Engine::Vector2 anchorMin{0.5f, 0.5f};
    Engine::Vector2 anchorMax{0.5f, 0.5f};
    Engine::Vector2 pivot{0.5f, 0.5f};
    Engine::Vector2 position{0.0f, 0.0f};
    Engine::Vector2 size{100.0f, 100.0f};
};

// A new child of `parent` with a rectangle at `place`.
Engine::SceneObject* Child(Engine::Transform& parent, const std::string& name, const Place& place);
Engine::Image* Picture(Engine::Transform& parent, const std::string& name, const Place& place, Engine::Color color,
                       const std::string& sprite = "");
Engine::Text* Label(Engine::Transform& parent, const std::string& name, const Place& place, const std::string& text,
                    float fontSize, Engine::TextAnchor alignment = Engine::TextAnchor::MiddleCenter);
// A coloured button with a label; a click runs `onClick`.
Engine::SceneObject* Button(Engine::Transform& parent, const std::string& name, const Place& place,
                            const std::string& label, std::function<void()> onClick, float fontSize = 32.0f);
// Fills the parent.
Place Stretch();

}  // namespace Ads::UiBuild
