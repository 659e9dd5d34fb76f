#pragma once
// Registers the player's components and the fields scene data may set.
void RegisterPlayerComponents();
