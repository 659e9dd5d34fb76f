/*
 * Hands one call on to the Register functions of seven components, so a new controller sample
 * joins the registry by getting its own line here.
 */
#include "game/samples/controllers/ControllerComponents.h"

#include "game/samples/controllers/PlatformerController.h"
#include "game/samples/controllers/PlayerActions.h"
#include "game/samples/controllers/SampleHero.h"
#include "game/samples/controllers/TrainingDummy.h"

namespace Samples {

void RegisterControllerComponents() {
    PlatformerController::Register();
    SampleHero::Register();
    TrainingDummy::Register();
    PlayerDashRoll::Register();
    PlayerPunch::Register();
    PlayerSword::Register();
    PlayerGrapplingHook::Register();
}

}  // namespace Samples
