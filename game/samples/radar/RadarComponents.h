#pragma once
// Registers the stats radar chart sample's components.

void RegisterRadarComponents();
