#pragma once
// The run's checkpoint: what the level's progress was at the last opened door or ended battle
// (doors, ended battles, dead bosses, objects gone, keys, weapons, the player's position and health),
// kept in the save file "checkpoint" so that it survives the process. The file is written whole
// through the save system (atomic); a file that is not valid or belongs to another map version is
// refused with one logged line, and the level starts fresh.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Checkpoint {

inline constexpr const char* FILE_NAME = "checkpoint";
inline constexpr int FORMAT = 1;
// Bounds of what a file may hold (anything beyond is refused, never allocated for).
inline constexpr std::size_t MAX_ENTRIES = 4096;
inline constexpr float MAX_COORDINATE = 1.0e6f;

struct Record {
    std::string map;         // the map's content path
    std::string mapVersion;  // a digest of the map's bytes
    float playerX = 0.0f, playerY = 0.0f;
    int health = 0;
    std::string weapon;  // "Pistol", "Shotgun", "Rifle"
    bool shotgun = false, rifle = false;
    std::vector<std::string> keys;         // held keys in order: "Red", "Green", "Blue"
    std::map<std::string, bool> doors;     // door object path -> open
    std::vector<std::string> battlesOver;  // arena battle paths whose waves are all beaten
    std::vector<std::string> bossesDead;   // boss battle paths
    std::vector<std::string> gone;         // paths of level objects gone (pickups taken, enemies killed)
};

// A digest of a map file's bytes (FNV-1a, 64 bits, as 16 hex digits).
std::string MapVersion(const std::string& mapBytes);

std::string Write(const Record& record);
// The record in `text`, checked in full; none with the reason in `error`.
std::optional<Record> Read(const std::string& text, std::string& error);

// The stored checkpoint file: saved, loaded and checked against the map version, cleared.
bool Store(const Record& record);
// The stored record for `map` at `mapVersion`; none when there is none (silently) or when it is
// refused (logged: "Checkpoint refused: ...").
std::optional<Record> LoadFor(const std::string& map, const std::string& mapVersion);
// Whether a checkpoint file with a readable record exists (the menu's "Continue"); an unreadable
// one is refused (logged).
bool Exists();
void Clear();

// The main menu's "Continue" asks the next level start to resume from the checkpoint.
void RequestResume();
// Whether resuming was asked; the request is used up by the call.
bool TakeResumeRequest();

}  // namespace Checkpoint
