#pragma once
// Registers the encounter components for scene data, and the shield transformers as targets of the
// player's shots.

void RegisterEncountersComponents();
