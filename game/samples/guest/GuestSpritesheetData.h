#pragma once
// The description of one guest (hair, beard and body drawings and their colours), its random
// generation and its JSON form kept in the stored settings.

#include <optional>
#include <string>

#include "engine/core/Color.h"

struct GuestSpritesheetData {
    static constexpr const char* SETTINGS_KEY = "GuestSpritesheetData";
    static constexpr int NONE = -1;
    static constexpr int COLUMNS = 4;  // drawings per sheet: hair and beard 0..3 or NONE, body 0..3

    int hairIndex = NONE;
    int beardIndex = NONE;
    int bodyIndex = 0;
    Engine::Color hairColor = Engine::Color::White();
    Engine::Color skinColor = Engine::Color::White();
    Engine::Color bodyPrimaryColor{1, 0, 0, 1};
    Engine::Color bodySecondaryColor{1, 0.92156863f, 0.015686275f, 1};

    static GuestSpritesheetData GenerateRandom();

    // The JSON text (keys are the field names, colours {"r", "g", "b", "a"}).
    std::string ToJson() const;
    // The record of `text`; nothing, with the reason in `error`, when it is not a whole valid record
    // (every field present, indices in range, colour components finite numbers in 0..1).
    static std::optional<GuestSpritesheetData> FromJson(const std::string& text, std::string& error);

    // Stores the JSON under SETTINGS_KEY, writes the settings file and logs the JSON.
    void Save() const;
    // The record stored under SETTINGS_KEY (the stored text is logged first); nothing, with one
    // logged line, when nothing was saved or the stored value is not a valid record.
    static std::optional<GuestSpritesheetData> Load_Static();

    bool operator==(const GuestSpritesheetData&) const = default;
};
