#pragma once
// Markers at the screen border for what happens off screen: an enemy's shot or an enemy appearing
// gets a small arrow at the edge of the main camera's view, pointing at it and fading out over
// LIFETIME seconds of game time. Shots and spawns differ in colour and in the glyph in the arrow's
// tail (a dot, a plus). Things on screen get no marker. The markers belong to the scene.

#include <array>
#include <memory>

#include "engine/core/SceneState.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Ref.h"

namespace Engine {
class SceneObject;
class Sprite;
class SpriteRenderer;
}  // namespace Engine
namespace Quillfen::Utils {
class FunctionUpdater;
}

class BorderMarkers {
public:
    enum class Kind { Shot = 0, Spawn = 1 };

    static constexpr int MAX_MARKERS = 12;
    static constexpr float LIFETIME = 1.5f;
    // The arrow's size and its distance from the border, as shares of the view's height.
    static constexpr float SIZE = 0.08f;
    static constexpr float INSET = 0.05f;

    // Something of `kind` happened at `position`; the oldest marker makes room when all are in use.
    static void Mark(Engine::Vector3 position, Kind kind);

    // What a marker shows now (for tests and the report).
    struct Shown {
        Kind kind;
        Engine::Vector3 target;
        Engine::Vector3 position;  // the arrow's place in the world, inside the view's border
        float angle;               // the arrow's direction in degrees (0 = +x)
        float alpha;
    };
    // The markers on screen now; returns how many were written.
    static int Visible(std::array<Shown, MAX_MARKERS>& out);

private:
    struct Marker {
        Kind kind = Kind::Shot;
        Engine::Vector3 target;
        float age = 0.0f;
        bool used = false;
        bool shown = false;
        Engine::Vector3 position;
        float angle = 0.0f;
        Engine::Ref<Engine::SceneObject> object;
        Engine::SpriteRenderer* renderer = nullptr;
    };
    struct State {
        std::array<Marker, MAX_MARKERS> markers{};
        std::shared_ptr<Quillfen::Utils::FunctionUpdater> updater;
        std::array<std::shared_ptr<const Engine::Sprite>, 2> sprites;  // by kind
    };

    static void EnsureDriver();
    static void UpdateAll();
    static void Place(Marker& marker);

    static Engine::SceneLocal<State> state;
};

inline Engine::SceneLocal<BorderMarkers::State> BorderMarkers::state;
