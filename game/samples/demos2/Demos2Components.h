#pragma once
// Registers the components of the graphs, tile painter, level system, hearts and player controller samples.

namespace Samples {
void RegisterDemos2Components();
}
