/*
 * Copies the stored master and sound volumes to the audio engine, once on Install and again
 * whenever either key changes.
 */
#include "game/ui/LiveAudioSettings.h"

#include "engine/audio/AudioListener.h"
#include "engine/platform/Settings.h"
#include "game/kit/Sound_Manager.h"
#include "game/settings/GameSettings.h"

namespace LiveAudioSettings {

void Apply() {
    Engine::AudioListener::SetVolume(PlayerSettings::MasterVolume());
    Sound_Manager::SetVolume(PlayerSettings::SoundVolume());
}

void Install() {
    static bool installed = false;
    // Runs before the check, so a repeated Install applies the values without subscribing twice.
    Apply();
    if (installed) return;
    installed = true;
    Engine::Settings::Changed().Subscribe([](const void*, const Engine::SettingChange& change) {
        if (change.key == PlayerSettings::MASTER_VOLUME || change.key == PlayerSettings::SOUND_VOLUME) Apply();
    });
}

}  // namespace LiveAudioSettings
