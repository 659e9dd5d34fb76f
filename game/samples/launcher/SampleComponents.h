#pragma once
// Registers the components of the sample scenes built here: the launcher, the way back, the guest
// sprite sheet, the stats radar chart and the quest pointers.

namespace Samples {
void RegisterSampleComponents();
}
