/*
 * Turns a Stats object into a fan-shaped mesh and hands it to the renderer found on the child
 * "radarMesh". SetStats swaps the observed Stats and subscribes to its change event; that event
 * and SetStats itself both lead to UpdateStatsVisual, which builds a fresh mesh and sets the
 * material and texture again. OnCreate has to find the renderer before SetStats is called, because
 * without it the update returns and draws nothing.
 */
#include "game/samples/radar/UI_StatsRadarChart.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"

void UI_StatsRadarChart::Register() {
    Engine::ComponentRegistry::Register<UI_StatsRadarChart>()
        .Field("radarMaterial", &UI_StatsRadarChart::radarMaterial)
        .Field("radarTexture2D", &UI_StatsRadarChart::radarTexture2D);
}

void UI_StatsRadarChart::OnCreate() {
    Engine::Transform* child = GetTransform().Find("radarMesh");
    if (child != nullptr) radarMeshCanvasRenderer = child->Owner().GetComponent<Engine::CanvasMeshRenderer>();
    if (!radarMeshCanvasRenderer) Engine::Log::Error("UI_StatsRadarChart on " + Owner().Path() + ": no child \"radarMesh\" with a CanvasMeshRenderer");
}

void UI_StatsRadarChart::OnDestroy() {
    // The subscribed lambda holds a raw this, so it has to go before the component does.
    if (stats) stats->OnStatsChanged.Unsubscribe(subscription);
}

void UI_StatsRadarChart::SetStats(std::shared_ptr<Stats> value) {
    // Leaving the old Stats first also keeps a single subscription when the same object is set
    // twice.
    if (stats) stats->OnStatsChanged.Unsubscribe(subscription);
    stats = std::move(value);
    if (!stats) return;
    subscription = stats->OnStatsChanged.Subscribe([this](const void*, const Engine::EventArgs&) { UpdateStatsVisual(); });
    UpdateStatsVisual();
}

Engine::MeshRef UI_StatsRadarChart::BuildMesh(const Stats& stats) {
    constexpr float DEGREES = 3.14159265358979f / 180.0f;
    Engine::Vector3 vertices[Stats::TYPE_COUNT + 1];
    Engine::Vector2 uv[Stats::TYPE_COUNT + 1];
    int triangles[Stats::TYPE_COUNT * 3];
    vertices[0] = {0, 0, 0};
    uv[0] = {0, 0};
    for (int k = 0; k < Stats::TYPE_COUNT; ++k) {
        // Up turned clockwise by 72° per statistic.
        float angle = 72.0f * static_cast<float>(k) * DEGREES;
        Engine::Vector3 direction{std::sin(angle), std::cos(angle), 0};
        // A normalized amount of 1 at k = 1 lands at about (137.9, 44.8), which is 145 times the
        // sine and cosine of 72°.
        vertices[k + 1] = direction * (RADAR_CHART_SIZE * stats.GetStatAmountNormalized(static_cast<Stats::Type>(k)));
        uv[k + 1] = {1, 1};
        triangles[k * 3] = 0;
        triangles[k * 3 + 1] = k + 1;
        // The last triangle closes the ring: k = 4 gives 0, 5, 1, because k + 2 would be 6, past
        // the last vertex.
        triangles[k * 3 + 2] = k + 1 < Stats::TYPE_COUNT ? k + 2 : 1;
    }
    auto mesh = std::make_shared<Engine::Mesh>();
    mesh->SetVertices(vertices);
    mesh->SetUv(uv);
    mesh->SetTriangles(triangles);
    mesh->RecalculateBounds();
    return mesh;
}

void UI_StatsRadarChart::UpdateStatsVisual() {
    if (!stats || !radarMeshCanvasRenderer) return;
    Engine::CanvasMeshRenderer& renderer = *radarMeshCanvasRenderer;
    // The renderer holds the only reference to the previous chart, so it is freed here.
    renderer.SetMesh(BuildMesh(*stats));
    // Slot 0 has to exist before SetMaterial fills it; a larger count is kept.
    renderer.SetMaterialCount(std::max(1, renderer.MaterialCount()));
    renderer.SetMaterial(radarMaterial, 0);
    renderer.SetTexture(radarTexture2D);
}
