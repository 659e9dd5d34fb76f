/*
 * Turns a Record into JSON text and back, and keeps that text in one save slot. Write and Read
 * must agree on field names and types, because Read refuses the whole text at the first field that
 * is missing or out of bounds. LoadFor adds the comparison with the current map, while Exists only
 * asks whether the text is readable. The resume request is a separate one-shot flag that never
 * touches the file.
 */
#include "game/flow/Checkpoint.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/SceneState.h"
#include "game/services/SaveSystem.h"

using nlohmann::json;
using Quillfen::Utils::SaveSystem;

namespace Checkpoint {
namespace {
// Set by RequestResume and consumed by TakeResumeRequest; it is not part of the saved record.
Engine::SessionLocal<bool> resumeRequested;

json Strings(const std::vector<std::string>& list) { return json(list); }

// Reads a list of at most MAX_ENTRIES strings of `key`; false with `error` naming the field.
bool ReadStrings(const json& root, const char* key, std::vector<std::string>& out, std::string& error) {
    // Entries are appended to `out` without clearing it, and a bad entry leaves the earlier ones
    // in place. Read therefore passes in the lists of a fresh Record and drops that Record on
    // failure.
    auto it = root.find(key);
    if (it == root.end() || !it->is_array() || it->size() > MAX_ENTRIES) {
        error = std::string("'") + key + "' is not a list of at most " + std::to_string(MAX_ENTRIES) + " names";
        return false;
    }
    for (const json& item : *it) {
        if (!item.is_string() || item.get_ref<const std::string&>().empty()) {
            error = std::string("'") + key + "' holds something that is not a name";
            return false;
        }
        out.push_back(item.get<std::string>());
    }
    return true;
}

bool ReadString(const json& root, const char* key, std::string& out, std::string& error) {
    auto it = root.find(key);
    if (it == root.end() || !it->is_string()) {
        error = std::string("'") + key + "' is missing or not text";
        return false;
    }
    out = it->get<std::string>();
    return true;
}

bool ReadBool(const json& object, const char* key, bool& out, std::string& error) {
    auto it = object.find(key);
    if (it == object.end() || !it->is_boolean()) {
        error = std::string("'") + key + "' is missing or not true/false";
        return false;
    }
    out = it->get<bool>();
    return true;
}

bool ReadCoordinate(const json& value, float& out) {
    // The range is tested on the double, before narrowing to float, so a huge number is refused
    // instead of overflowing in the cast.
    if (!value.is_number()) return false;
    const double v = value.get<double>();
    if (!std::isfinite(v) || std::fabs(v) > MAX_COORDINATE) return false;
    out = static_cast<float>(v);
    return true;
}

void Refuse(const std::string& reason) {
    Engine::Log::Warning("Checkpoint refused: " + reason + "; the level starts fresh");
}

// The match is exact and case-sensitive: "pistol" is refused.
bool IsWeapon(const std::string& name) { return name == "Pistol" || name == "Shotgun" || name == "Rifle"; }
bool IsKey(const std::string& name) { return name == "Red" || name == "Green" || name == "Blue"; }
}  // namespace

std::string MapVersion(const std::string& mapBytes) {
    std::uint64_t hash = 14695981039346656037ull;
    // Bytes are taken as unsigned char; a signed char would sign-extend values from 0x80 up and
    // change the digest from platform to platform.
    for (unsigned char c : mapBytes) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    static constexpr char HEX[] = "0123456789abcdef";
    std::string out(16, '0');
    // Digits are filled from the right, lowest four bits first, so a hash ending in 0x2f puts 'f'
    // at index 15 and '2' at index 14. Leading zeros stay, which keeps the length at 16.
    for (int i = 15; i >= 0; --i, hash >>= 4) out[static_cast<std::size_t>(i)] = HEX[hash & 15u];
    return out;
}

// Nothing is validated here: a record with health 0 is written as it stands and refused only when
// Read sees it. dump() throws if a string is not valid UTF-8.
std::string Write(const Record& r) {
    // Starting from an explicit object makes an empty door map come out as {} and not null, which
    // Read would refuse.
    json doors = json::object();
    for (const auto& [path, open] : r.doors) doors[path] = open;
    json root = {{"format", FORMAT},
                 {"map", r.map},
                 {"mapVersion", r.mapVersion},
                 {"player",
                  {{"position", {r.playerX, r.playerY}},
                   {"health", r.health},
                   {"weapon", r.weapon},
                   {"shotgun", r.shotgun},
                   {"rifle", r.rifle}}},
                 {"keys", Strings(r.keys)},
                 {"doors", doors},
                 {"battlesOver", Strings(r.battlesOver)},
                 {"bossesDead", Strings(r.bossesDead)},
                 {"gone", Strings(r.gone)}};
    return root.dump();
}

std::optional<Record> Read(const std::string& text, std::string& error) {
    // With exceptions turned off, malformed text gives a discarded value that the next test
    // catches.
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    auto format = root.find("format");
    // The integer test comes before the conversion, so 1.0 or "1" is refused and not coerced to
    // format 1.
    if (format == root.end() || !format->is_number_integer() || format->get<long long>() != FORMAT) {
        error = "not checkpoint format " + std::to_string(FORMAT);
        return std::nullopt;
    }
    Record r;
    if (!ReadString(root, "map", r.map, error) || !ReadString(root, "mapVersion", r.mapVersion, error))
        return std::nullopt;
    auto player = root.find("player");
    if (player == root.end() || !player->is_object()) {
        error = "'player' is missing";
        return std::nullopt;
    }
    auto position = player->find("position");
    if (position == player->end() || !position->is_array() || position->size() != 2 ||
        !ReadCoordinate((*position)[0], r.playerX) || !ReadCoordinate((*position)[1], r.playerY)) {
        error = "'player.position' is not two finite coordinates within 1e6";
        return std::nullopt;
    }
    auto health = player->find("health");
    // The value is compared as long long, so the cast to int below cannot overflow: 1 and 1000000
    // pass, 0 and 1000001 do not.
    if (health == player->end() || !health->is_number_integer() || health->get<long long>() < 1 ||
        health->get<long long>() > 1000000) {
        error = "'player.health' is not a whole number from 1";
        return std::nullopt;
    }
    r.health = static_cast<int>(health->get<long long>());
    if (!ReadString(*player, "weapon", r.weapon, error)) return std::nullopt;
    if (!IsWeapon(r.weapon)) {
        error = "'player.weapon' is not Pistol, Shotgun or Rifle";
        return std::nullopt;
    }
    if (!ReadBool(*player, "shotgun", r.shotgun, error) || !ReadBool(*player, "rifle", r.rifle, error))
        return std::nullopt;
    // The selected weapon must agree with the ownership flags: "Rifle" with rifle false is
    // refused. The Pistol has no flag and needs no check.
    if ((r.weapon == "Shotgun" && !r.shotgun) || (r.weapon == "Rifle" && !r.rifle)) {
        error = "'player.weapon' is a weapon the player does not hold";
        return std::nullopt;
    }
    if (!ReadStrings(root, "keys", r.keys, error)) return std::nullopt;
    // Only the names are checked; order and duplicates are kept as stored.
    for (const std::string& key : r.keys) {
        if (IsKey(key)) continue;
        error = "'keys' holds '" + key + "', not Red, Green or Blue";
        return std::nullopt;
    }
    auto doors = root.find("doors");
    if (doors == root.end() || !doors->is_object() || doors->size() > MAX_ENTRIES) {
        error = "'doors' is not an object of door paths";
        return std::nullopt;
    }
    for (auto it = doors->begin(); it != doors->end(); ++it) {
        if (!it.value().is_boolean()) {
            error = "'doors." + it.key() + "' is not true/false";
            return std::nullopt;
        }
        r.doors[it.key()] = it.value().get<bool>();
    }
    // These paths are checked as non-empty strings only; whether the level still has such objects
    // is not tested here.
    if (!ReadStrings(root, "battlesOver", r.battlesOver, error) ||
        !ReadStrings(root, "bossesDead", r.bossesDead, error) || !ReadStrings(root, "gone", r.gone, error))
        return std::nullopt;
    return r;
}

bool Store(const Record& record) { return SaveSystem::Save(FILE_NAME, Write(record), true); }

// A missing or empty file returns none without a log line. Otherwise `error` comes either from
// Read, when there is no record, or from the map comparisons, so Refuse has a reason on each path
// that reaches it.
std::optional<Record> LoadFor(const std::string& map, const std::string& mapVersion) {
    std::optional<std::string> text = SaveSystem::Load(FILE_NAME);
    if (!text || text->empty()) return std::nullopt;
    std::string error;
    std::optional<Record> record = Read(*text, error);
    if (record && record->map != map) error = "it is of the map '" + record->map + "', not '" + map + "'";
    else if (record && record->mapVersion != mapVersion) error = "it is of another version of the map '" + map + "'";
    else if (record) return record;
    Refuse(error);
    return std::nullopt;
}

// The record's map and version are not compared, so a true result can still be followed by a
// refusal in LoadFor.
bool Exists() {
    std::optional<std::string> text = SaveSystem::Load(FILE_NAME);
    if (!text || text->empty()) return false;
    std::string error;
    if (Read(*text, error)) return true;
    Refuse(error);
    return false;
}

// An empty file is no checkpoint (the save system writes, it does not remove).
void Clear() {
    // Loading first avoids writing when there is no file or it is already empty.
    std::optional<std::string> text = SaveSystem::Load(FILE_NAME);
    if (text && !text->empty()) SaveSystem::Save(FILE_NAME, "", true);
}

void RequestResume() { *resumeRequested = true; }

bool TakeResumeRequest() {
    // The flag is copied before it is reset, so a second call without a new request returns false.
    const bool requested = *resumeRequested;
    *resumeRequested = false;
    return requested;
}

}  // namespace Checkpoint
