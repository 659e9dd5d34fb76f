#pragma once
// Registers the effects components for scene data.

void RegisterEffectsComponents();
