/*
 * Creates one Stats object and hands the same shared instance to the chart and the test panel, so
 * a change made through either holder is a change to the object both were given.
 */
#include "game/samples/radar/RadarChart_Testing.h"

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"

void RadarChart_Testing::Register() {
    Engine::ComponentRegistry::Register<RadarChart_Testing>()
        .Field("uiStatsRadarChart", &RadarChart_Testing::uiStatsRadarChart)
        .Field("uiTestStatsRadarChart", &RadarChart_Testing::uiTestStatsRadarChart);
}

void RadarChart_Testing::OnStart() {
    stats = std::make_shared<Stats>(10, 2, 5, 10, 15);
    // The two references are checked separately, so a missing one is logged and the other still
    // gets its statistics.
    if (uiStatsRadarChart) uiStatsRadarChart->SetStats(stats);
    else Engine::Log::Error("RadarChart_Testing on " + Owner().Path() + ": uiStatsRadarChart is not set");
    if (uiTestStatsRadarChart) uiTestStatsRadarChart->SetStats(stats);
    else Engine::Log::Error("RadarChart_Testing on " + Owner().Path() + ": uiTestStatsRadarChart is not set");
}
