#include "game/effects/WeaponTracer.h"

#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "game/assets/GameAssets.h"
#include "game/kit/FunctionUpdater.h"
#include "game/kit/UtilsClass.h"
#include "game/kit/World_Mesh.h"

using Engine::Vector3;
using Quillfen::Utils::World_Mesh;

void WeaponTracer::Create(Vector3 fromPosition, Vector3 targetPosition) {
    GameAssets* assets = GameAssets::i();
    if (assets == nullptr || assets->m_WeaponTracer == nullptr) return;
    Vector3 shootDir = (targetPosition - fromPosition).Normalized();
    float h = Vector3::Distance(fromPosition, targetPosition);
    float angle = Quillfen::Utils::UtilsClass::GetAngleFromVectorFloat(shootDir);

    auto material = std::make_shared<Engine::Material>(*assets->m_WeaponTracer);
    material->SetTextureScale("_MainTex", {1.0f, h / TEXTURE_HEIGHT});
    World_Mesh worldMesh(nullptr, fromPosition + shootDir * h * 0.5f, {1, 1, 0}, angle - 90.0f, MESH_WIDTH, h, material,
                         World_Mesh::UVCoords{0, 0, COLUMN_WIDTH, static_cast<int>(TEXTURE_HEIGHT)}, SORTING_ORDER_OFFSET);

    struct State {
        float timer = FRAME_RATE;
        float framerate = FRAME_RATE;
        int frame = 0;
        World_Mesh worldMesh;
        Vector3 shootDir;
        int frameBase = 0;
    };
    Quillfen::Utils::FunctionUpdater::Create(std::function<bool()>(
        [state = State{FRAME_RATE, FRAME_RATE, 0, worldMesh, shootDir, 0}]() mutable {
            state.timer -= Engine::Time::DeltaTime();
            if (state.timer >= 0.0f) return false;
            state.timer += state.framerate;
            ++state.frame;
            if (state.frame >= FRAME_COUNT) {
                state.worldMesh.DestroySelf();
                return true;
            }
            state.worldMesh.AddPosition(state.shootDir * 2.0f);
            state.worldMesh.SetUVCoords({state.frameBase * 64 + state.frame * COLUMN_WIDTH, 0, COLUMN_WIDTH,
                                         static_cast<int>(TEXTURE_HEIGHT)});
            return false;
        }));
}
