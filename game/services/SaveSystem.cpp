/*
 * Stores and reads text saves in one folder under the application data. Save and both loads call
 * Init first, so callers need no set-up of their own. Names given by a caller pass IsSafeName
 * before PathOf turns them into a path, and reads go through ReadWhole, which gives no value on
 * failure instead of throwing.
 */
#include "game/services/SaveSystem.h"

#include <cstdio>
#include <filesystem>

#include "engine/core/Resources.h"
#include "engine/core/AtomicFile.h"
#include "engine/platform/AppData.h"

namespace Quillfen::Utils {
namespace {

namespace fs = std::filesystem;

// The folder last created successfully; empty until then.
std::string& EnsuredFolder() {
    static std::string folder;
    return folder;
}

std::string PathOf(const std::string& name) {
    return SaveSystem::SAVE_FOLDER() + name + "." + SaveSystem::SAVE_EXTENSION;
}

bool Exists(const std::string& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

// Regular files of at most Resources::MAX_FILE_BYTES only: a save folder holding a FIFO, a device or
// a huge file must not hang the game or fill its memory.
std::optional<std::string> ReadWhole(const std::string& path) {
    if (!Exists(path)) return std::nullopt;
    std::string text, error;
    if (Engine::Resources::ReadFile(path, text, &error)) return text;
    Engine::Log::Error("[SaveSystem] " + path + " is not read: " + error);
    return std::nullopt;
}

}  // namespace

std::string SaveSystem::SAVE_FOLDER() { return Engine::AppData::Folder() + "/Saves/"; }

void SaveSystem::Init() {
    const std::string folder = SAVE_FOLDER();
    if (EnsuredFolder() == folder) return;
    // The trailing slash is cut off before the folder is made. The folder is remembered only on
    // success, so a failed attempt is repeated at the next save or load.
    if (Engine::AppData::MakeFolders(folder.substr(0, folder.size() - 1))) EnsuredFolder() = folder;
    else Engine::Log::Error("[SaveSystem] cannot create the save folder " + folder);
}

bool SaveSystem::IsSafeName(const std::string& fileName) {
    if (fileName.empty() || fileName.size() > 200 || fileName == "." || fileName.find("..") != std::string::npos)
        return false;
    // Read as unsigned so that the bytes of UTF-8 letters, which may be negative as plain char, do
    // not fall below 0x20 and get refused.
    for (unsigned char c : fileName)
        if (c < 0x20 || c == '/' || c == '\\' || c == ':' || c == 0x7F) return false;
    return true;
}

bool SaveSystem::Save(const std::string& fileName, const std::string& saveString, bool overwrite) {
    Init();
    if (!IsSafeName(fileName)) {
        Engine::Log::Error("[SaveSystem] refused the save name \"" + fileName + "\": one plain name is expected");
        return false;
    }
    std::string name = fileName;
    if (!overwrite) {
        // With save.txt and save_2.txt present, "save" becomes "save_3".
        for (int n = 2; Exists(PathOf(name)); ++n) name = fileName + "_" + std::to_string(n);
    }
    std::string error;
    if (!Engine::AtomicFile::Write(PathOf(name), saveString, error)) {
        Engine::Log::Error("[SaveSystem] " + error);
        return false;
    }
    Engine::AppData::Persist();
    return true;
}

std::optional<std::string> SaveSystem::Load(const std::string& fileName) {
    Init();
    if (!IsSafeName(fileName)) {
        Engine::Log::Error("[SaveSystem] refused the save name \"" + fileName + "\": one plain name is expected");
        return std::nullopt;
    }
    return ReadWhole(PathOf(fileName));
}

std::optional<std::string> SaveSystem::LoadMostRecentFile() {
    Init();
    std::error_code error;
    // With the error code, a folder that cannot be opened means no save instead of an exception.
    fs::directory_iterator it(SAVE_FOLDER(), error);
    if (error) return std::nullopt;
    std::optional<fs::path> newest;
    fs::file_time_type newestTime;
    const std::string extension = std::string(".") + SAVE_EXTENSION;
    for (const fs::directory_entry& entry : it) {
        if (!entry.is_regular_file(error) || entry.path().extension() != extension) continue;
        const fs::file_time_type time = entry.last_write_time(error);
        // A file whose time cannot be read is passed over, and the search goes on.
        if (error) continue;
        // The check for an empty `newest` has to come first, since newestTime holds no usable time
        // until one file has been taken.
        if (!newest || time > newestTime) {  // ties keep the file listed first
            newest = entry.path();
            newestTime = time;
        }
    }
    if (!newest) return std::nullopt;
    return ReadWhole(newest->string());
}

}  // namespace Quillfen::Utils
