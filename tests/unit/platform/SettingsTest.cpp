// Stored settings read from a hostile file: values of the wrong kind or size fall back, a file that
// cannot be read is reported and read as empty.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/platform/AppData.h"
#include "engine/platform/Settings.h"

namespace {

using namespace Engine;

class SettingsTest : public ::testing::Test {
protected:
    SettingsTest() {
        std::string pattern = (std::filesystem::temp_directory_path() / "rollfire-settings-XXXXXX").string();
        folder = mkdtemp(pattern.data());
        previous = AppData::Folder();
        AppData::SetFolder(folder);
    }
    ~SettingsTest() override {
        AppData::SetFolder(previous);
        Settings::Reload();
        std::filesystem::remove_all(folder);
    }
    void Store(const std::string& text) {
        std::ofstream(folder + "/settings.json", std::ios::trunc) << text;
        Settings::Reload();
    }

    std::string folder;
    std::string previous;
};

TEST_F(SettingsTest, NumbersOfTheWrongSizeFallBack) {
    Store(R"({"big": 4294967296, "low": -2147483649, "max": 2147483647, "min": -2147483648,
              "huge": 1e39, "tiny": -1e300, "fine": 0.25, "text": "x"})");
    struct Case {
        const char* key;
        int asInt;
        float asFloat;
    };
    const Case cases[] = {
        {"big", -1, 4294967296.0f},  {"low", -1, -2147483649.0f}, {"max", 2147483647, 2147483647.0f},
        {"min", -2147483647 - 1, -2147483648.0f}, {"huge", -1, -1.0f}, {"tiny", -1, -1.0f}, {"fine", -1, 0.25f},
        {"text", -1, -1.0f}, {"absent", -1, -1.0f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Settings::GetInt(c.key, -1), c.asInt) << c.key;
        EXPECT_EQ(Settings::GetFloat(c.key, -1.0f), c.asFloat) << c.key;
    }
}

TEST_F(SettingsTest, AnUnreadableFileIsReportedOnceAndReadAsEmpty) {
    struct Case {
        std::string text;
        const char* warning;
    };
    const Case cases[] = {
        {"{\"volume\": 1e400}", "not valid JSON, line 1, column 12 (at volume): number overflow parsing '1e400'"},
        {"[1, 2]", "is not a JSON object"},
    };
    for (const Case& c : cases) {
        Store(c.text);
        LogCapture log;
        EXPECT_EQ(Settings::GetFloat("volume", 0.5f), 0.5f);
        EXPECT_FALSE(Settings::HasKey("volume"));
        EXPECT_EQ(log.Count(c.warning), 1) << c.text;
    }
    std::filesystem::remove(folder + "/settings.json");
    std::filesystem::create_directory(folder + "/settings.json");
    Settings::Reload();
    LogCapture log;
    EXPECT_EQ(Settings::GetInt("volume", 3), 3);
    EXPECT_EQ(log.Count("settings.json is not a regular file; starting with empty settings"), 1);
}

}  // namespace
