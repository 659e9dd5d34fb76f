/*
 * Registers the chart, the test panel and the set-up component that connects them, in one call.
 */
#include "game/samples/radar/RadarComponents.h"

#include "game/samples/radar/RadarChart_Testing.h"
#include "game/samples/radar/UI_StatsRadarChart.h"
#include "game/samples/radar/UI_TestStatsRadarChart.h"

void RegisterRadarComponents() {
    UI_StatsRadarChart::Register();
    UI_TestStatsRadarChart::Register();
    RadarChart_Testing::Register();
}
