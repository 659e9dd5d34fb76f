#pragma once
// Muzzle flashes on the named mesh "Mesh_Top": a 40 × 40 quad at the gun end that stays 0.05 s of
// game time (skipped or halved in size under the flash limit). The flashes of a scene are driven by one updater made on the first flash; both belong
// to the scene (scene state).

#include <memory>
#include <vector>

#include "engine/core/SceneState.h"
#include "engine/core/Vector3.h"

namespace Quillfen::Utils {
class FunctionUpdater;
}

class Shoot_Flash {
public:
    static void AddFlash(Engine::Vector3 pos);
    // Empties the list and ends the driver.
    static void ResetStatic();
    static const std::vector<Shoot_Flash>& ShootList() { return state->shootList; }

    float timer = 0.05f;
    int index = 0;

    static inline const Engine::Vector3 baseSize{20.0f, 20.0f, 0.0f};

private:
    static void EnsureDriver();
    static void UpdateAll();

    struct State {
        std::vector<Shoot_Flash> shootList;
        float deltaTime = 0.0f;
        std::shared_ptr<Quillfen::Utils::FunctionUpdater> functionUpdater;
    };
    static Engine::SceneLocal<State> state;
};

inline Engine::SceneLocal<Shoot_Flash::State> Shoot_Flash::state;
