#include "game/effects/WeaponTracer.h"

#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "game/assets/GameAssets.h"
#include "game/kit/UtilsClass.h"

using Engine::Vector3;
using Quillfen::Utils::World_Mesh;

namespace {
World_Mesh::UVCoords Column(int frameBase, int frame) {
    return {frameBase * 64 + frame * WeaponTracer::COLUMN_WIDTH, 0, WeaponTracer::COLUMN_WIDTH,
            static_cast<int>(WeaponTracer::TEXTURE_HEIGHT)};
}
}  // namespace

WeaponTracer::Motion* WeaponTracer::TakeFree() {
    std::vector<Engine::Ref<Motion>>& tracers = *pool;
    std::erase_if(tracers, [](const Engine::Ref<Motion>& t) { return !t; });
    for (const Engine::Ref<Motion>& t : tracers)
        if (!t->Owner().ActiveSelf()) return t.Get();
    return nullptr;
}

WeaponTracer::Motion* WeaponTracer::MakeTracer(const Engine::Material& source, Vector3 position) {
    // A quad of its own with its own copy of the material, whose texture scale follows the shot.
    auto material = std::make_shared<Engine::Material>(source);
    World_Mesh worldMesh(nullptr, position, {1, 1, 0}, 0.0f, MESH_WIDTH, 1.0f, material, Column(0, 0),
                         SORTING_ORDER_OFFSET);
    Motion* tracer = worldMesh.RootObject()->AddComponent<Motion>();
    tracer->worldMesh = worldMesh;
    pool->emplace_back(tracer);
    return tracer;
}

void WeaponTracer::Create(Vector3 fromPosition, Vector3 targetPosition) {
    GameAssets* assets = GameAssets::i();
    if (assets == nullptr || assets->m_WeaponTracer == nullptr) return;
    Motion* tracer = TakeFree();
    if (tracer == nullptr) {
        // The scene's first shot makes the tracers of a busy fight at once, so that a rare moment
        // with more shots in the air than before does not build quads mid-fight.
        const bool first = pool->empty();
        tracer = MakeTracer(*assets->m_WeaponTracer, fromPosition);
        if (first)
            for (int i = 1; i < POOL_START; ++i) MakeTracer(*assets->m_WeaponTracer, fromPosition)->worldMesh->Hide();
    }
    tracer->Fire(fromPosition, targetPosition);
}

void WeaponTracer::Motion::Fire(Vector3 fromPosition, Vector3 targetPosition) {
    shootDir = (targetPosition - fromPosition).Normalized();
    float h = Vector3::Distance(fromPosition, targetPosition);
    float angle = Quillfen::Utils::UtilsClass::GetAngleFromVectorFloat(shootDir);
    worldMesh->GetMaterial()->SetTextureScale("_MainTex", {1.0f, h / TEXTURE_HEIGHT});
    Engine::Transform& t = Owner().GetTransform();
    t.SetLocalPosition(fromPosition + shootDir * h * 0.5f);
    t.SetLocalScale({1, 1, 0});
    t.SetLocalAngle(angle - 90.0f);
    worldMesh->SetSize(MESH_WIDTH, h);
    worldMesh->SetUVCoords(Column(0, 0));
    worldMesh->SetSortingOrderOffset(SORTING_ORDER_OFFSET);
    timer = framerate = FRAME_RATE;
    frame = 0;
    frameBase = 0;
    firedFrame = Engine::Time::FrameCount();
    worldMesh->Show();
}

void WeaponTracer::Motion::OnUpdate() {
    // The first step belongs to the frame after the shot, whether the quad is new or reused.
    if (Engine::Time::FrameCount() == firedFrame) return;
    timer -= Engine::Time::DeltaTime();
    if (timer >= 0.0f) return;
    timer += framerate;
    ++frame;
    if (frame >= FRAME_COUNT) {
        worldMesh->Hide();
        return;
    }
    worldMesh->AddPosition(shootDir * 2.0f);
    worldMesh->SetUVCoords(Column(frameBase, frame));
}
