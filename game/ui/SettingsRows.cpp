/*
 * Holds the list that SettingsScreen turns into controls. Each row pairs a stored key with a
 * getter, so the screen reads through PlayerSettings and writes by key.
 */
#include "game/ui/SettingsRows.h"

#include "game/settings/GameSettings.h"

namespace SettingsRows {

// The screen casts a tab's index to Page, so a new page needs its label at the same position and a
// larger PAGE_COUNT.
const char* const PAGE_LABELS[PAGE_COUNT] = {"settings.tab.audio", "settings.tab.display", "settings.tab.controls",
                                             "settings.tab.access"};

namespace {
// The getter is a template argument, so each use is a plain function that fits Row::read.
template <bool (*GET)()>
float Flag() {
    return GET() ? 1.0f : 0.0f;
}
template <int (*GET)()>
float Index() {
    return static_cast<float>(GET());
}
}  // namespace

const std::vector<Row>& All() {
    using namespace PlayerSettings;
    // An option's position is the stored number: "low" is at index 1, and 1 is stored.
    const std::vector<const char*> assist = {"settings.assist.off", "settings.assist.low", "settings.assist.high"};
    const std::vector<const char*> presets = {"settings.difficulty.easy", "settings.difficulty.normal",
                                              "settings.difficulty.hard"};
    // Static, because the screen and its callbacks keep pointers and references to these rows.
    // List order is the order on each page. Sliders that give no range use Row's defaults, 0 to 1
    // in steps of 0.1; the zeros in Choice rows only fill the places before the options.
    static const std::vector<Row> rows = {
        {Page::Audio, Kind::Slider, MASTER_VOLUME, "settings.masterVolume", MasterVolume},
        {Page::Audio, Kind::Slider, MUSIC_VOLUME, "settings.musicVolume", MusicVolume},
        {Page::Audio, Kind::Slider, SOUND_VOLUME, "settings.soundVolume", SoundVolume},
        {Page::Display, Kind::Slider, CAMERA_SHAKE, "settings.cameraShake", CameraShake},
        {Page::Display, Kind::Switch, AIM_LINE_CONTRAST, "settings.aimLineContrast", Flag<HighContrastAimLine>},
        {Page::Display, Kind::Slider, HUD_SCALE, "settings.hudScale", HudScale, 0.75f, 1.5f, 0.05f, Format::Factor},
        {Page::Display, Kind::Language, LANGUAGE, "settings.language"},
        {Page::Controls, Kind::Switch, LEFT_HANDED, "settings.leftHanded", Flag<LeftHanded>},
        {Page::Controls, Kind::Slider, BUTTON_SCALE, "settings.buttonSize", ButtonScale, 0.75f, 1.5f, 0.05f, Format::Factor},
        {Page::Controls, Kind::Slider, BUTTON_OPACITY, "settings.buttonOpacity", ButtonOpacity, 0.3f, 1.0f, 0.05f},
        {Page::Controls, Kind::Rebinding, nullptr, "settings.rebind"},
        {Page::Access, Kind::Switch, AUTO_FIRE, "settings.autoFire", Flag<AutoFire>},
        {Page::Access, Kind::Choice, AIM_ASSIST_TOUCH, "settings.aimAssistTouch", Index<AimAssistTouch>, 0, 0, 0,
         Format::Percent, assist},
        {Page::Access, Kind::Choice, AIM_ASSIST_PAD, "settings.aimAssistPad", Index<AimAssistPad>, 0, 0, 0, Format::Percent,
         assist},
        {Page::Access, Kind::Choice, DIFFICULTY, "settings.difficulty", Index<Difficulty>, 0, 0, 0, Format::Percent, presets},
        {Page::Access, Kind::Slider, GAME_SPEED, "settings.gameSpeed", GameSpeed, 0.5f, 1.0f, 0.05f, Format::Factor},
        {Page::Access, Kind::Switch, REDUCE_FLASHING, "settings.reduceFlashing", Flag<ReduceFlashing>},
        {Page::Access, Kind::Switch, CHALLENGE, "settings.challenge", Flag<Challenge>},
    };
    return rows;
}

}  // namespace SettingsRows
