#pragma once
// What the player's shots can damage. Enemies and shield transformers register a handler here when
// they join the game; until then a shot that hits something (a wall, a prop) deals no damage.
// Every registered handler is asked for every hit object, in registration order.

#include <functional>
#include <vector>

#include "engine/scene/SceneObject.h"

class Player;

class PlayerShotTargets {
public:
    // handler(player, hitObject, damageMultiplier): damages the object when it is of its kind.
    using Handler = std::function<void(Player&, Engine::SceneObject&, float)>;
    static void Add(Handler handler) { Handlers().push_back(std::move(handler)); }
    static void Hit(Player& player, Engine::SceneObject& hitObject, float damageMultiplier) {
        for (const Handler& handler : Handlers()) handler(player, hitObject, damageMultiplier);
    }
    static void Clear() { Handlers().clear(); }

private:
    static std::vector<Handler>& Handlers() {
        static std::vector<Handler> handlers;
        return handlers;
    }
};
