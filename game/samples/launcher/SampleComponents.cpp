/*
 * Registers the component types of the launcher and the samples in one call, three of them
 * directly and the guest, radar and quest pointer ones through their own functions.
 */
#include "game/samples/launcher/SampleComponents.h"

#include "game/samples/guest/GuestComponents.h"
#include "game/samples/launcher/BackToSamples.h"
#include "game/samples/launcher/SampleLauncher.h"
#include "game/samples/questpointer/QuestPointerComponents.h"
#include "game/samples/radar/RadarComponents.h"

namespace Samples {

void RegisterSampleComponents() {
    SampleLauncher::Register();
    BackToSamples::Register();
    LoadSceneOnClick::Register();
    RegisterGuestComponents();
    RegisterRadarComponents();
    RegisterQuestPointerComponents();
}

}  // namespace Samples
