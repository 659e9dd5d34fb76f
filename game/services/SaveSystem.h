#pragma once
// The kit's save files: text or JSON objects in numbered ".txt" files of the application data folder's
// "Saves" folder, loaded by name or the most recently written. Names that would leave the folder are
// refused; writes go through Engine::AtomicFile, so an interrupted or failed save keeps the old file.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/core/Log.h"

namespace Quillfen::Utils {

class SaveSystem {
public:
    static constexpr const char* SAVE_EXTENSION = "txt";

    // The application data folder followed by "/Saves/".
    static std::string SAVE_FOLDER();
    // Creates the folder when it does not exist (again after the application data folder changed).
    static void Init();

    // A file name is one plain name: not empty, no separators, no "..", no control characters.
    static bool IsSafeName(const std::string& fileName);
    // Without overwrite the first free name of fileName, fileName_2, fileName_3, ... is used. False
    // (and a logged error) when the name is refused or the file cannot be written.
    static bool Save(const std::string& fileName, const std::string& saveString, bool overwrite);
    static std::optional<std::string> Load(const std::string& fileName);
    static std::optional<std::string> LoadMostRecentFile();

    template <typename T>
    static bool SaveObject(const T& saveObject) {
        return SaveObject("save", saveObject, false);
    }
    template <typename T>
    static bool SaveObject(const std::string& fileName, const T& saveObject, bool overwrite) {
        return Save(fileName, nlohmann::json(saveObject).dump(), overwrite);
    }
    // None when there is no file, or (logged) when its text is not a T.
    template <typename T>
    static std::optional<T> LoadObject(const std::string& fileName) {
        return Parse<T>(Load(fileName), fileName);
    }
    template <typename T>
    static std::optional<T> LoadMostRecentObject() {
        return Parse<T>(LoadMostRecentFile(), "the most recent save");
    }

private:
    template <typename T>
    static std::optional<T> Parse(const std::optional<std::string>& text, const std::string& what) {
        if (!text) return std::nullopt;
        nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
        if (!json.is_discarded()) {
            try {
                return json.get<T>();
            } catch (const nlohmann::json::exception&) {}
        }
        Engine::Log::Error("[SaveSystem] " + what + " does not hold the saved object");
        return std::nullopt;
    }
};

}  // namespace Quillfen::Utils
