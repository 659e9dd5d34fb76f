#pragma once
// The player's settings: the stored keys the game reads, each with its default and its range. Reads
// are clamped to the range, so a hand-edited or stale file can never push a value outside it. Writes
// go through Engine::Settings (which raises Settings::Changed for live application); SaveSettings()
// stores them.

#include <string>

namespace PlayerSettings {

// Stored keys. Volumes, strengths and scales are floats; switches and choices are ints.
inline constexpr const char* MASTER_VOLUME = "volumeMaster";        // 0..1, default 1
inline constexpr const char* MUSIC_VOLUME = "volumeMusic";          // 0..1, default 0.7
inline constexpr const char* SOUND_VOLUME = "volumeSound";          // 0..1, default 1
inline constexpr const char* CAMERA_SHAKE = "cameraShake";          // 0 (off)..1, default 1
inline constexpr const char* AIM_LINE_CONTRAST = "aimLineContrast"; // 0 normal, 1 high; default 0
inline constexpr const char* LEFT_HANDED = "leftHanded";            // 1: joystick on the right; default 0
inline constexpr const char* BUTTON_SCALE = "buttonScale";          // 0.75..1.5, default 1
inline constexpr const char* BUTTON_OPACITY = "buttonOpacity";      // 0.3..1, default 0.85
inline constexpr const char* HUD_SCALE = "hudScale";                // 0.75..1.5, default 1
inline constexpr const char* LANGUAGE = "language";                 // "en" or "de"; default "en"
inline constexpr const char* AUTO_FIRE = "autoFire";                // 1: fire while aiming at a target; default 0
inline constexpr const char* AIM_ASSIST_TOUCH = "aimAssistTouch";   // 0 off, 1 low, 2 high; default 1
inline constexpr const char* AIM_ASSIST_PAD = "aimAssistPad";       // 0 off, 1 low, 2 high; default 2
inline constexpr const char* DIFFICULTY = "difficulty";             // 0 easy, 1 normal, 2 hard; default 1
inline constexpr const char* GAME_SPEED = "gameSpeed";              // 0.5..1, default 1
inline constexpr const char* REDUCE_FLASHING = "reduceFlashing";    // 1: at most 3 flashes a second; default 0
inline constexpr const char* CHALLENGE = "challenge";               // 1: falling into a pit kills; default 0

float MasterVolume();
float MusicVolume();
float SoundVolume();
float CameraShake();
bool HighContrastAimLine();
bool LeftHanded();
float ButtonScale();
float ButtonOpacity();
float HudScale();
std::string Language();
bool AutoFire();
int AimAssistTouch();
int AimAssistPad();
int Difficulty();
float GameSpeed();
bool ReduceFlashing();
bool Challenge();

// What the difficulty preset changes: a multiplier of the damage the player takes and of the time
// enemies take to aim (easy: 0.5 and 1.5; normal: 1 and 1; hard: 1.5 and 0.75).
float DamageTakenScale();
float EnemyAimTimeScale();

// Stores the settings file; false (and logged by the store) when it cannot be written.
bool SaveSettings();

}  // namespace PlayerSettings
