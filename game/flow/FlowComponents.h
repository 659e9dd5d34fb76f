#pragma once
// Registers the game-flow components for scene data.

void RegisterFlowComponents();
