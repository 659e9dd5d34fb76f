#pragma once
// Blood drops on the named mesh "Mesh_Blood": each drop flies for one second, slowing down by 5 ×
// its speed per second, and its quad stays where it stopped until the ring reuses the slot. The drops
// of a scene are driven by the marker object "Blood_Handler", made on the first spawn; the drops
// and the marker belong to the scene (scene state).

#include <vector>

#include "engine/core/SceneState.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/effects/Generic_Mesh_Script.h"

class Blood_Handler {
public:
    static constexpr int MATERIAL_COUNT = 8;

    static void SpawnBlood(int amt, Engine::Vector3 loc, Engine::Vector3 dir);
    static void SpawnBlood(Engine::Vector3 loc, Engine::Vector3 dir) { SpawnBlood(5, loc, dir); }
    static void ResetStatic();
    // The drops still moving.
    static const std::vector<Blood_Handler>& InstanceList() { return state->instanceList; }

    float timer = 1.0f;
    int material = 0;
    float eulerY = 0.0f;
    Engine::Vector3 velocity;
    float speed = 0.0f;
    Engine::Vector3 pos;
    int index = 0;
    Engine::Ref<Generic_Mesh_Script> meshScript;

    static inline const Engine::Vector3 baseSize{3.0f, 3.0f, 0.0f};

private:
    static void EnsureDriver();
    static void UpdateAll();

    struct State {
        std::vector<Blood_Handler> instanceList;
        float deltaTime = 0.0f;
        float deltaTime5 = 0.0f;
        Engine::Ref<Engine::SceneObject> initObject;
    };
    static Engine::SceneLocal<State> state;
};

inline Engine::SceneLocal<Blood_Handler::State> Blood_Handler::state;
