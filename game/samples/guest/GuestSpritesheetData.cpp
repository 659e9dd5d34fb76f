/*
 * Makes a random guest look, turns it into JSON text and back, and keeps that text in the
 * settings. Save passes ToJson's text to the settings under SETTINGS_KEY, and Load_Static reads
 * the same key and hands the text to FromJson. FromJson checks each field with ReadIndex or
 * ReadColor and gives up at the first bad one, so a caller gets either a complete record or
 * nothing. Random picks draw on the shared engine generator.
 */
#include "game/samples/guest/GuestSpritesheetData.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Settings.h"
#include "game/kit/UtilsClass.h"

namespace {
using Json = nlohmann::json;
using Quillfen::Utils::UtilsClass;

constexpr const char* SKIN_PALETTE[] = {"FFE9C6", "FFD8A0", "D8C19F", "D8AC6C", "D89774", "D1925F", "BF8759", "86644C", "3D2D22"};
constexpr const char* HAIR_PALETTE[] = {"503D30", "D4B60C", "5B4636", "000000", "5B5B5B", "BCBCBC", "564336"};

// N comes from the array argument, so a palette can gain or lose entries without a separate count
// to keep in step.
template <std::size_t N>
Engine::Color Pick(const char* const (&palette)[N]) {
    // This relies on Range leaving out its upper bound: for the nine skin colours the index must
    // stay within 0 to 8.
    return UtilsClass::GetColorFromString(palette[Engine::Random::Shared().Range(0, static_cast<int>(N))]);
}

// A drawing with odds 70 in 100, else none.
int MaybeColumn() {
    int r = Engine::Random::Shared().Range(0, 100);
    return r < 70 ? Engine::Random::Shared().Range(0, GuestSpritesheetData::COLUMNS) : GuestSpritesheetData::NONE;
}

Json ColorJson(Engine::Color c) { return Json{{"r", c.r}, {"g", c.g}, {"b", c.b}, {"a", c.a}}; }

// Components are written to `out` one at a time, so a failure at "b" leaves r and g already
// changed. Callers must drop `out` when this returns false, as FromJson does with its local
// record.
bool ReadColor(const Json& doc, const char* key, Engine::Color& out, std::string& error) {
    if (!doc.contains(key) || !doc[key].is_object()) {
        error = std::string(key) + ": a colour {\"r\", \"g\", \"b\", \"a\"} is required";
        return false;
    }
    float* parts[] = {&out.r, &out.g, &out.b, &out.a};
    const char* names[] = {"r", "g", "b", "a"};
    for (int i = 0; i < 4; ++i) {
        const Json& c = doc[key];
        if (!c.contains(names[i]) || !c[names[i]].is_number()) {
            error = std::string(key) + "." + names[i] + ": a number is required";
            return false;
        }
        double v = c[names[i]].get<double>();
        // NaN would pass both comparisons, so finiteness is tested by itself. The check is made on
        // the double, before narrowing to float.
        if (!std::isfinite(v) || v < 0.0 || v > 1.0) {
            error = std::string(key) + "." + names[i] + ": must be within 0 to 1";
            return false;
        }
        *parts[i] = static_cast<float>(v);
    }
    return true;
}

// `min` is NONE (-1) for hair and beard, where no drawing is allowed, and 0 for the body, which
// must have one.
bool ReadIndex(const Json& doc, const char* key, int min, int& out, std::string& error) {
    if (!doc.contains(key) || !doc[key].is_number_integer()) {
        error = std::string(key) + ": a whole number is required";
        return false;
    }
    // The range is tested on the wide value because narrowing first could wrap: 4294967298 would
    // become 2 in a 32-bit int and be accepted.
    long long v = doc[key].get<long long>();
    if (v < min || v >= GuestSpritesheetData::COLUMNS) {
        error = std::string(key) + ": " + std::to_string(v) + " is outside " + std::to_string(min) + " to " +
                std::to_string(GuestSpritesheetData::COLUMNS - 1);
        return false;
    }
    out = static_cast<int>(v);
    return true;
}
}  // namespace

GuestSpritesheetData GuestSpritesheetData::GenerateRandom() {
    GuestSpritesheetData data;
    data.skinColor = Pick(SKIN_PALETTE);
    data.hairColor = Pick(HAIR_PALETTE);
    data.bodyPrimaryColor = {1, 0, 0, 1};
    data.bodySecondaryColor = {1, 0.92156863f, 0.015686275f, 1};
    data.hairIndex = MaybeColumn();
    data.beardIndex = MaybeColumn();
    data.bodyIndex = Engine::Random::Shared().Range(0, COLUMNS);
    return data;
}

std::string GuestSpritesheetData::ToJson() const {
    Json doc = Json::object();
    doc["hairIndex"] = hairIndex;
    doc["beardIndex"] = beardIndex;
    doc["bodyIndex"] = bodyIndex;
    doc["hairColor"] = ColorJson(hairColor);
    doc["skinColor"] = ColorJson(skinColor);
    doc["bodyPrimaryColor"] = ColorJson(bodyPrimaryColor);
    doc["bodySecondaryColor"] = ColorJson(bodySecondaryColor);
    return doc.dump();
}

std::optional<GuestSpritesheetData> GuestSpritesheetData::FromJson(const std::string& text, std::string& error) {
    // With exceptions turned off, malformed text yields a discarded value instead of a throw, and
    // the next line tests for it.
    Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    GuestSpritesheetData data;
    // The chain stops at the first failing field, so `error` names that field and is not
    // overwritten by later ones.
    if (!ReadIndex(doc, "hairIndex", NONE, data.hairIndex, error) || !ReadIndex(doc, "beardIndex", NONE, data.beardIndex, error) ||
        !ReadIndex(doc, "bodyIndex", 0, data.bodyIndex, error) || !ReadColor(doc, "hairColor", data.hairColor, error) ||
        !ReadColor(doc, "skinColor", data.skinColor, error) || !ReadColor(doc, "bodyPrimaryColor", data.bodyPrimaryColor, error) ||
        !ReadColor(doc, "bodySecondaryColor", data.bodySecondaryColor, error)) {
        return std::nullopt;
    }
    return data;
}

void GuestSpritesheetData::Save() const {
    std::string json = ToJson();
    // The value has to be set before Settings::Save, which is what writes the settings out.
    Engine::Settings::SetString(SETTINGS_KEY, json);
    if (!Engine::Settings::Save()) Engine::Log::Error("GuestSpritesheetData: the settings file could not be written");
    Engine::Log::Info(json);
}

std::optional<GuestSpritesheetData> GuestSpritesheetData::Load_Static() {
    std::string text = Engine::Settings::GetString(SETTINGS_KEY);
    Engine::Log::Info(text);
    // Empty text is handled apart from FromJson so that a first run is not reported as an invalid
    // record.
    if (text.empty()) {
        Engine::Log::Warning("GuestSpritesheetData: nothing saved yet; the current guest stays");
        return std::nullopt;
    }
    std::string error;
    std::optional<GuestSpritesheetData> data = FromJson(text, error);
    if (!data) Engine::Log::Warning("GuestSpritesheetData: stored value ignored (" + error + "); the current guest stays");
    return data;
}
