/*
 * Registers the UI component types and starts the live volume updates.
 */
#include "game/ui/GameUiComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/ui/LiveAudioSettings.h"
#include "game/settings/LocalizedText.h"
#include "game/ui/OpenSettings.h"
#include "game/ui/SettingsScreen.h"

void RegisterGameUiComponents() {
    // wrapColumns is not registered as a field here; code sets it, as Attach does.
    Engine::ComponentRegistry::Register<LocalizedText>().Field("key", &LocalizedText::key).Field("fitWidth", &LocalizedText::fitWidth);
    Engine::ComponentRegistry::Register<SettingsScreen>();
    Engine::ComponentRegistry::Register<OpenSettings>();
    LiveAudioSettings::Install();
}
