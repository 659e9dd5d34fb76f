/*
 * Reads the player's options from the settings on each call and brings a stored value that is out
 * of range back to a usable one, so callers need not check. Sliding values go through Clamped,
 * numbered choices through Choice and on/off options through Switch; the difficulty then selects
 * the combat scales.
 */
#include "game/settings/GameSettings.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Settings.h"

namespace PlayerSettings {
namespace {
using Engine::Settings;

float Clamped(const char* key, float fallback, float low, float high) {
    float value = Settings::GetFloat(key, fallback);
    // Must come before the clamp, which would let NaN through because its comparisons are false;
    // infinity gives the fallback too, not a limit.
    if (!std::isfinite(value)) return fallback;
    return std::clamp(value, low, high);
}

int Choice(const char* key, int fallback, int low, int high) {
    int value = Settings::GetInt(key, fallback);
    // Falls back instead of clamping: a stored Difficulty of 3 reads as 1, not as 2.
    return value < low || value > high ? fallback : value;
}

bool Switch(const char* key, bool fallback) { return Choice(key, fallback ? 1 : 0, 0, 1) == 1; }
}  // namespace

float MasterVolume() { return Clamped(MASTER_VOLUME, 1.0f, 0.0f, 1.0f); }
float MusicVolume() { return Clamped(MUSIC_VOLUME, 0.7f, 0.0f, 1.0f); }
float SoundVolume() { return Clamped(SOUND_VOLUME, 1.0f, 0.0f, 1.0f); }
float CameraShake() { return Clamped(CAMERA_SHAKE, 1.0f, 0.0f, 1.0f); }
bool HighContrastAimLine() { return Switch(AIM_LINE_CONTRAST, false); }
bool LeftHanded() { return Switch(LEFT_HANDED, false); }
float ButtonScale() { return Clamped(BUTTON_SCALE, 1.0f, 0.75f, 1.5f); }
float ButtonOpacity() { return Clamped(BUTTON_OPACITY, 0.85f, 0.3f, 1.0f); }
float HudScale() { return Clamped(HUD_SCALE, 1.0f, 0.75f, 1.5f); }

std::string Language() {
    std::string language = Settings::GetString(LANGUAGE, "en");
    return language == "de" ? language : "en";
}

bool AutoFire() { return Switch(AUTO_FIRE, false); }
int AimAssistTouch() { return Choice(AIM_ASSIST_TOUCH, 1, 0, 2); }
int AimAssistPad() { return Choice(AIM_ASSIST_PAD, 2, 0, 2); }
int Difficulty() { return Choice(DIFFICULTY, 1, 0, 2); }
float GameSpeed() { return Clamped(GAME_SPEED, 1.0f, 0.5f, 1.0f); }
bool ReduceFlashing() { return Switch(REDUCE_FLASHING, false); }
bool Challenge() { return Switch(CHALLENGE, false); }

float DamageTakenScale() {
    static constexpr float SCALES[] = {0.5f, 1.0f, 1.5f};
    // Choice keeps Difficulty within 0 to 2, which keeps this index in bounds; a wider range needs
    // more entries here and in EnemyAimTimeScale.
    return SCALES[Difficulty()];
}

float EnemyAimTimeScale() {
    static constexpr float SCALES[] = {1.5f, 1.0f, 0.75f};
    return SCALES[Difficulty()];
}

bool SaveSettings() { return Settings::Save(); }

}  // namespace PlayerSettings
