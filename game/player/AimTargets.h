#pragma once
// The targets the player's aim helpers (aim assist, auto-fire) consider: the scene's live, shown
// enemies. The enemies sit above the player, so their module hands in the source once at start-up.

#include "engine/core/Vector3.h"

class PlayerAimTargets {
public:
    // visit(context, position) once per target.
    using Visit = void (*)(void* context, Engine::Vector3 position);
    using Source = void (*)(Visit visit, void* context);

    static void SetSource(Source value) { source = value; }

    // Calls `f(position)` for every target; no allocation.
    template <typename F>
    static void ForEach(F&& f) {
        if (source == nullptr) return;
        source([](void* context, Engine::Vector3 position) { (*static_cast<F*>(context))(position); }, &f);
    }

private:
    static inline Source source = nullptr;
};
