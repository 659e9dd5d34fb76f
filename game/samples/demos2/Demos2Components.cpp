/*
 * Gathers the registration of several samples into one call; four classes register themselves
 * directly and the controller samples go through a function of their own.
 */
#include "game/samples/demos2/Demos2Components.h"

#include "game/samples/controllers/ControllerComponents.h"
#include "game/samples/graphs/Window_Graph.h"
#include "game/samples/hearts/HeartsHealthDemo.h"
#include "game/samples/levels/LevelSystemDemo.h"
#include "game/samples/tilepaint/TilePainter.h"

namespace Samples {

void RegisterDemos2Components() {
    Window_Graph::Register();
    TilePainter::Register();
    LevelSystemDemo::Register();
    HeartsHealthDemo::Register();
    RegisterControllerComponents();
}

}  // namespace Samples
