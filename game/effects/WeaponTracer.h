#pragma once
// A bullet tracer: a quad 6 units wide along the shot, as long as the shot, showing the four
// 16-pixel columns of the tracer texture one after the other (one per 0.016 s of game time) while
// sliding 2 units a frame along the shot; gone after the fourth. Tracers are pooled per scene: a
// finished one is hidden and the next shot reuses it with its quad and material copy.

#include <optional>

#include "engine/core/SceneState.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/kit/World_Mesh.h"

namespace Engine {
class Material;
}

class WeaponTracer {
public:
    static constexpr float MESH_WIDTH = 6.0f;
    static constexpr float TEXTURE_HEIGHT = 256.0f;
    static constexpr int COLUMN_WIDTH = 16;
    static constexpr int FRAME_COUNT = 4;
    static constexpr float FRAME_RATE = 0.016f;
    static constexpr int SORTING_ORDER_OFFSET = 10000;
    // Tracers a scene's pool starts with: a turret's volley, several gunmen and the player firing at
    // once rarely have more in the air (each lasts about five frames).
    static constexpr int POOL_START = 16;

    static void Create(Engine::Vector3 fromPosition, Engine::Vector3 targetPosition);

    // The tracer on a pooled quad: steps its columns every frame after the one it was fired in.
    class Motion : public Engine::Component {
        ROLLFIRE_COMPONENT(WeaponTracerMotion)
    public:
        void Fire(Engine::Vector3 fromPosition, Engine::Vector3 targetPosition);
        void OnUpdate() override;

    private:
        friend class WeaponTracer;
        std::optional<Quillfen::Utils::World_Mesh> worldMesh;
        float timer = FRAME_RATE;
        float framerate = FRAME_RATE;
        int frame = 0;
        Engine::Vector3 shootDir;
        int frameBase = 0;
        long firedFrame = 0;
    };

private:
    static Motion* TakeFree();
    static Motion* MakeTracer(const Engine::Material& source, Engine::Vector3 position);
    static Engine::SceneLocal<std::vector<Engine::Ref<Motion>>> pool;
};

inline Engine::SceneLocal<std::vector<Engine::Ref<WeaponTracer::Motion>>> WeaponTracer::pool;
