#pragma once
// The radar chart sample's set-up: at the first frame, the statistics (10, 2, 5, 10, 15) go to the
// chart and to the test panel.

#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/samples/radar/Stats.h"
#include "game/samples/radar/UI_StatsRadarChart.h"
#include "game/samples/radar/UI_TestStatsRadarChart.h"

class RadarChart_Testing : public Engine::Component {
    ROLLFIRE_COMPONENT(RadarChart_Testing)
public:
    Engine::Ref<UI_StatsRadarChart> uiStatsRadarChart;
    Engine::Ref<UI_TestStatsRadarChart> uiTestStatsRadarChart;

    void OnStart() override;
    const std::shared_ptr<Stats>& GetStats() const { return stats; }

    static void Register();

private:
    std::shared_ptr<Stats> stats;
};
