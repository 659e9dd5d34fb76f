#pragma once
// The radar chart's test panel: an increase and a decrease button per statistic (children
// "attack" … "health", each with "incBtn" and "decBtn") and the child "text" listing the values.

#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "game/samples/radar/Stats.h"

class UI_TestStatsRadarChart : public Engine::Component {
    ROLLFIRE_COMPONENT(UI_TestStatsRadarChart)
public:
    Engine::MaterialRef radarMaterial;
    Engine::Color baseMaterialColor = Engine::Color::White();
    std::shared_ptr<Stats> stats;

    void OnDestroy() override;

    void SetStats(std::shared_ptr<Stats> value);
    // "ATTACK: 10\nDEFENCE: 2\n…".
    static std::string StatsText(const Stats& stats);

    static void Register();

private:
    void UpdateStatsText();
    Engine::SubscriptionId subscription = 0;
};
