#pragma once
// The UI pieces the kit demos build their screens from: an overlay canvas of 1920 × 1080 units, and
// boxes (images) and texts placed by centre and size on a parent.

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Engine {
class Canvas;
}

namespace KitDemos {

// A root overlay canvas scaled from 1920 × 1080 units.
Engine::Canvas& CreateCanvas(Engine::Transform* parent, const std::string& name, int sortingOrder);
// An image named `name` centred `position` from the parent's anchor point `anchor` (0…1 of the
// parent; the centre by default). `sprite` may be empty: a plain colour box.
Engine::Image& CreateBox(Engine::Transform& parent, const std::string& name, Engine::Vector2 position, Engine::Vector2 size,
                         Engine::Color color, const std::string& sprite = "", Engine::Vector2 anchor = {0.5f, 0.5f});
// A text that does not catch the pointer, placed like a box.
Engine::Text& CreateText(Engine::Transform& parent, const std::string& name, Engine::Vector2 position, Engine::Vector2 size,
                         const std::string& text, float fontSize, Engine::Color color,
                         Engine::TextAnchor alignment = Engine::TextAnchor::MiddleCenter, Engine::Vector2 anchor = {0.5f, 0.5f});
// The demos' sheet sprite "Demos1#<name>"; null (logged once by the atlas) when missing.
Engine::SpriteRef DemoSprite(const std::string& name);

}  // namespace KitDemos
