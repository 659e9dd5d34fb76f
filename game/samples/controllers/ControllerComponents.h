#pragma once
// Registers the player controller samples' components.

namespace Samples {
void RegisterControllerComponents();
}
