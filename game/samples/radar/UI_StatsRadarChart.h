#pragma once
// Draws five statistics as a radar chart on the canvas: the mesh of the child "radarMesh" is the
// centre and one point per statistic (attack at the top, then clockwise), rebuilt on every change.

#include <memory>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/CanvasMeshRenderer.h"
#include "game/samples/radar/Stats.h"

class UI_StatsRadarChart : public Engine::Component {
    ROLLFIRE_COMPONENT(UI_StatsRadarChart)
public:
    static constexpr float RADAR_CHART_SIZE = 145.0f;  // canvas units from the centre to a full statistic

    Engine::MaterialRef radarMaterial;
    Engine::TextureRef radarTexture2D;
    std::shared_ptr<Stats> stats;
    Engine::Ref<Engine::CanvasMeshRenderer> radarMeshCanvasRenderer;

    void OnCreate() override;
    void OnDestroy() override;

    void SetStats(std::shared_ptr<Stats> value);
    // The chart's mesh for `stats`: six vertices (the centre, then the five points) and five triangles.
    static Engine::MeshRef BuildMesh(const Stats& stats);

    static void Register();

private:
    void UpdateStatsVisual();
    Engine::SubscriptionId subscription = 0;
};
