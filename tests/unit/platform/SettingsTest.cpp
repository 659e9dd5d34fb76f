// Stored settings read from a hostile file: values of the wrong kind or size fall back, a file that
// cannot be read is reported and read as empty, a corrupt one set aside; a failed save keeps the old file.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>

#include "engine/core/Log.h"
#include "engine/platform/AppData.h"
#include "engine/platform/Settings.h"
#include "tests/support/FullDisk.h"

namespace {

using namespace Engine;

class SettingsTest : public ::testing::Test {
protected:
    // Each test works in a fresh folder of its own. mkdtemp writes the final name over the X
    // characters, so it needs a string it can change.
    SettingsTest() {
        std::string pattern = (std::filesystem::temp_directory_path() / "rollfire-settings-XXXXXX").string();
        folder = mkdtemp(pattern.data());
        previous = AppData::Folder();
        AppData::SetFolder(folder);
    }
    // The old folder is set before the reload, so that no value from this test stays in memory for
    // the next one.
    ~SettingsTest() override {
        AppData::SetFolder(previous);
        Settings::Reload();
        std::filesystem::remove_all(folder);
    }
    // The unnamed stream closes at the end of its statement, so the text is on disk before the
    // settings are reloaded.
    void Store(const std::string& text) {
        std::ofstream(folder + "/settings.json", std::ios::trunc) << text;
        Settings::Reload();
    }

    std::string folder;
    std::string previous;
};

TEST_F(SettingsTest, NumbersOfTheWrongSizeFallBack) {
    // The whole numbers sit at the limits of a 32-bit int and just beyond them. 1e39 and -1e300
    // fit a double but not a float, whose largest value is about 3.4e38.
    Store(R"({"big": 4294967296, "low": -2147483649, "max": 2147483647, "min": -2147483648,
              "huge": 1e39, "tiny": -1e300, "fine": 0.25, "text": "x"})");
    struct Case {
        const char* key;
        int asInt;
        float asFloat;
    };
    // Out of range means the fallback of -1, not a wrapped or clamped number, and 0.25 read as an
    // int is not cut to 0. The lowest int is written as a difference because 2147483648 does not
    // fit an int literal.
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
    // 1e400 is too large even for a double, so the parser rejects the whole file. The second text
    // is valid JSON of the wrong shape.
    const Case cases[] = {
        {"{\"volume\": 1e400}", "not valid JSON, line 1, column 12 (at volume): number overflow parsing '1e400'"},
        {"[1, 2]", "is not a JSON object"},
    };
    for (const Case& c : cases) {
        Store(c.text);
        // The capture starts after the reload and still sees the warning, so the file is read on
        // the first access and not by Reload itself.
        LogCapture log;
        EXPECT_EQ(Settings::GetFloat("volume", 0.5f), 0.5f);
        EXPECT_FALSE(Settings::HasKey("volume"));
        // Two lookups, one warning: a failed read is remembered and not tried again on every
        // access.
        EXPECT_EQ(log.Count(c.warning), 1) << c.text;
    }
    // remove only returns false if the file is no longer there, so the folder can take its name in
    // either case.
    std::filesystem::remove(folder + "/settings.json");
    std::filesystem::create_directory(folder + "/settings.json");
    Settings::Reload();
    LogCapture log;
    EXPECT_EQ(Settings::GetInt("volume", 3), 3);
    EXPECT_EQ(log.Count("settings.json is a folder, not a settings file; starting with default settings"), 1);
    Settings::SetInt("volume", 2);
    // A failed save must return false and leave the folder standing, not replace it with a file.
    EXPECT_FALSE(Settings::Save());
    EXPECT_TRUE(log.Contains("Settings: cannot write " + folder + "/settings.json: it is a folder, not a file"));
    EXPECT_TRUE(std::filesystem::is_directory(folder + "/settings.json"));
}

TEST_F(SettingsTest, ACorruptFileIsSetAsideAndTheNextSaveLeavesItAlone) {
    const std::string corrupt = "{\"volumeMaster\": 0.4, \"language\": \"de\"";  // cut off mid-write
    Store(corrupt);
    LogCapture log;
    EXPECT_EQ(Settings::GetString("language", "en"), "en");
    EXPECT_TRUE(log.Contains("starting with default settings (the bad file is kept as " + folder + "/settings.json.bad)"));
    // The new save goes to settings.json, while the copy set aside must still hold the corrupt
    // text byte for byte.
    Settings::SetFloat("volumeMaster", 0.9f);
    ASSERT_TRUE(Settings::Save());
    std::ifstream aside(folder + "/settings.json.bad");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), std::istreambuf_iterator<char>()), corrupt);
    // Drops the values in memory, so that 0.9 can only come from the file just written.
    Settings::Reload();
    EXPECT_EQ(Settings::GetFloat("volumeMaster", 0.0f), 0.9f) << "the new file reads back";
    // The capture spans both reads, so a count of 1 means that the second read found a valid file.
    EXPECT_EQ(log.Count("starting with default settings"), 1);
}

TEST_F(SettingsTest, ASaveOnAFullDiskKeepsTheOldFileAndSaysSo) {
    const std::string old = "{\"language\": \"de\"}";
    Store(old);
    ASSERT_EQ(Settings::GetString("language"), "de");
    // Readable by the owner alone, so that a save which created its file with ordinary permissions
    // would show at the end.
    chmod((folder + "/settings.json").c_str(), 0600);
    // The 20000 characters cannot fit into the limit of 1024 bytes, so the write breaks off part
    // way. The outcome comes back as a number, which the check below explains.
    const int result = TestSupport::RunWithFileSizeLimit(1024, [this] {
        LogCapture log;
        Settings::SetString("name", std::string(20000, 'x'));
        if (Settings::Save()) return 1;
        return log.Contains("Settings: cannot write " + folder + "/settings.json: File too large") ? 0 : 2;
    });
    EXPECT_EQ(result, 0) << "1: the save reported success; 2: the log does not name the file and the cause";
    std::ifstream in(folder + "/settings.json");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), old);
    // Exactly one entry in the folder, the settings file itself, proves that the failed save
    // cleaned up after itself.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1)
        << "a temporary file was left behind";
    // And a save that fits keeps the file's permissions.
    Settings::SetString("name", "short");
    ASSERT_TRUE(Settings::Save());
    struct stat info {};
    ASSERT_EQ(stat((folder + "/settings.json").c_str(), &info), 0);
    // The mask drops the file type bits and keeps only the permissions.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

}  // namespace
