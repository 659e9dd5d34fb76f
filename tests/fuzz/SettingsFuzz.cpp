// The settings file: read from the data folder, then every player setting read through its clamped
// accessor and one changed. (Saving is the atomic writer's business and its own tests'.)
#include <string>

#include "engine/platform/Settings.h"
#include "game/settings/GameSettings.h"
#include "game/settings/Strings.h"
#include "tests/fuzz/FuzzFiles.h"
#include "tests/fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzFiles::Put("settings.json", data, size);
    Engine::Settings::Reload();
    using namespace PlayerSettings;
    float sum = MasterVolume() + MusicVolume() + SoundVolume() + CameraShake() + ButtonScale() + ButtonOpacity() +
                HudScale() + GameSpeed() + DamageTakenScale() + EnemyAimTimeScale();
    int choices = AimAssistTouch() + AimAssistPad() + Difficulty() + HighContrastAimLine() + LeftHanded() + AutoFire() +
                  ReduceFlashing() + Challenge();
    // Clamped reads stay inside their ranges whatever the file holds.
    if (!(sum >= 0.0f && sum < 100.0f) || choices < 0 || choices > 12) __builtin_trap();
    (void)Language();
    Engine::Settings::SetFloat(MASTER_VOLUME, 0.5f);
    if (MasterVolume() != 0.5f) __builtin_trap();
    return 0;
}
