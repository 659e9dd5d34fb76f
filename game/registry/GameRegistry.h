#pragma once
// Registers every game component type for scene data.

void RegisterGameComponents();
