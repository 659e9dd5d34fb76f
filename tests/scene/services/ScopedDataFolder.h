#pragma once
// A fresh application data folder (settings, saves) for the life of the object; the previous folder
// and its settings come back afterwards.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/platform/AppData.h"
#include "engine/platform/Settings.h"

namespace TestSupport {

class ScopedDataFolder {
public:
    ScopedDataFolder() : previous(Engine::AppData::Folder()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "rollfire-data-XXXXXX").string();
        EXPECT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        Engine::AppData::SetFolder(folder);
        Engine::Settings::Reload();
    }
    ~ScopedDataFolder() {
        Engine::AppData::SetFolder(previous);
        Engine::Settings::Reload();
        std::filesystem::remove_all(folder);
    }
    ScopedDataFolder(const ScopedDataFolder&) = delete;
    ScopedDataFolder& operator=(const ScopedDataFolder&) = delete;

    const std::string& Path() const { return folder; }

private:
    std::string previous;
    std::string folder;
};

}  // namespace TestSupport
