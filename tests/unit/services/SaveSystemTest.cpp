// Save files: numbered names, overwrite, the most recent file, objects as JSON, refused names, a save
// killed part way and one on a full disk.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/services/SaveSystem.h"
#include "tests/scene/services/ScopedDataFolder.h"
#include "tests/support/FullDisk.h"

using Quillfen::Utils::SaveSystem;
namespace fs = std::filesystem;

namespace {

// A small object with a text, a number and a list, so that the JSON round trip covers each of
// these kinds.
struct Record {
    std::string name;
    int level = 0;
    std::vector<int> keys;
};
// Generates the to_json and from_json functions that the library finds by argument-dependent
// lookup, so it has to stand in the same namespace as Record. Reading throws when a listed field
// is missing or has the wrong type.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Record, name, level, keys)

class SaveSystemTest : public ::testing::Test {
protected:
    // Directory order is unspecified, so the names are sorted to compare with a fixed list. The
    // iterator throws if the Saves folder does not exist, so it has to be there before this is
    // called.
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder + "/Saves"))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // Sets the modification time into the past, so that tests get a clear order of age without
    // sleeping or relying on the resolution of file times.
    static void Touch(const std::string& path, int secondsAgo) {
        fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::seconds(secondsAgo));
    }

    // Has to be declared before folder, which is initialised from it; members are built in order
    // of declaration.
    TestSupport::ScopedDataFolder data;
    const std::string folder = data.Path();
};

TEST_F(SaveSystemTest, TheSaveFolderIsInTheApplicationDataFolder) {
    EXPECT_EQ(SaveSystem::SAVE_FOLDER(), folder + "/Saves/");
    SaveSystem::Init();
    EXPECT_TRUE(fs::is_directory(folder + "/Saves"));
}

TEST_F(SaveSystemTest, WithoutOverwriteTheFirstFreeNumberedNameIsUsed) {
    ASSERT_TRUE(SaveSystem::Save("save", "one", false));
    ASSERT_TRUE(SaveSystem::Save("save", "two", false));
    ASSERT_TRUE(SaveSystem::Save("save", "three", false));
    // The first save takes the plain name and numbering starts at 2, so there is no save_1.
    EXPECT_EQ(Files(), (std::vector<std::string>{"save.txt", "save_2.txt", "save_3.txt"}));
    EXPECT_EQ(SaveSystem::Load("save_2").value_or(""), "two");

    ASSERT_TRUE(SaveSystem::Save("save", "replaced", true));
    EXPECT_EQ(Files().size(), 3u) << "overwrite replaces the file of that name";
    EXPECT_EQ(SaveSystem::Load("save").value_or(""), "replaced");
}

TEST_F(SaveSystemTest, AGapInTheNumbersIsFilledFirst) {
    ASSERT_TRUE(SaveSystem::Save("save", "a", true));
    ASSERT_TRUE(SaveSystem::Save("save_3", "c", true));
    // With save and save_3 taken, the search counts up from the start and stops at save_2 instead
    // of going on after the highest number.
    ASSERT_TRUE(SaveSystem::Save("save", "b", false));
    EXPECT_EQ(SaveSystem::Load("save_2").value_or(""), "b");
}

TEST_F(SaveSystemTest, MissingFilesAndAnEmptyFolderLoadAsNone) {
    EXPECT_FALSE(SaveSystem::Load("nothing"));
    EXPECT_FALSE(SaveSystem::LoadMostRecentFile());
    EXPECT_FALSE(SaveSystem::LoadObject<Record>("nothing"));
}

TEST_F(SaveSystemTest, AFifoOrAnOversizedFileInTheSaveFolderIsRefusedNotRead) {
    SaveSystem::Init();
    const std::string fifo = folder + "/Saves/pipe.txt";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(SaveSystem::Load("pipe")) << "no writer: a read would block for ever";
    const std::string big = folder + "/Saves/big.txt";
    { std::ofstream(big) << ""; }
    // Grows the file to one byte above the limit without writing its content.
    fs::resize_file(big, Engine::Resources::MAX_FILE_BYTES + 1);
    EXPECT_FALSE(SaveSystem::Load("big"));
}

TEST_F(SaveSystemTest, TheMostRecentlyWrittenTextFileIsLoaded) {
    ASSERT_TRUE(SaveSystem::Save("old", "old", true));
    ASSERT_TRUE(SaveSystem::Save("new", "new", true));
    ASSERT_TRUE(SaveSystem::Save("middle", "middle", true));
    // The last file written is middle, and by name middle comes first and old last. Only the
    // modification times make new the right answer, so neither write order nor name order can
    // pass.
    Touch(folder + "/Saves/old.txt", 30);
    Touch(folder + "/Saves/middle.txt", 20);
    Touch(folder + "/Saves/new.txt", 10);
    // Written after the times were set back, this is the newest file in the folder, so it would
    // win if the extension were not checked.
    std::ofstream(folder + "/Saves/notes.md") << "not a save";  // other extensions do not count
    EXPECT_EQ(SaveSystem::LoadMostRecentFile().value_or(""), "new");
}

TEST_F(SaveSystemTest, ObjectsGoThroughJson) {
    const Record saved{"Rollfire", 3, {1, 2}};
    // Without a name the object goes to save.txt, which is the file aged and loaded below.
    ASSERT_TRUE(SaveSystem::SaveObject(saved));
    ASSERT_TRUE(SaveSystem::SaveObject("other", Record{"Other", 1, {}}, true));
    // Makes save.txt clearly older than other.txt, so the most recent object is Other.
    Touch(folder + "/Saves/save.txt", 5);
    std::optional<Record> loaded = SaveSystem::LoadObject<Record>("save");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->name, "Rollfire");
    EXPECT_EQ(loaded->level, 3);
    EXPECT_EQ(loaded->keys, (std::vector<int>{1, 2}));
    ASSERT_TRUE(SaveSystem::LoadMostRecentObject<Record>());
    EXPECT_EQ(SaveSystem::LoadMostRecentObject<Record>()->name, "Other");
}

TEST_F(SaveSystemTest, ACorruptObjectFileIsLoggedAndLoadsAsNone) {
    // The texts include broken JSON, valid JSON of the wrong shape, and an object whose name field
    // has the wrong type. Each has to end as no value plus a log line, not as an exception
    // reaching the caller.
    const char* const texts[] = {"{not json", "[1, 2]", "{\"name\": 5, \"level\": 1, \"keys\": []}", ""};
    for (const char* text : texts) {
        ASSERT_TRUE(SaveSystem::Save("broken", text, true));
        // Created after the save, so it captures what the load logs.
        Engine::LogCapture log;
        EXPECT_FALSE(SaveSystem::LoadObject<Record>("broken")) << text;
        EXPECT_TRUE(log.Contains("[SaveSystem] broken does not hold the saved object")) << text;
    }
}

TEST_F(SaveSystemTest, NamesThatWouldLeaveTheFolderAreRefusedAndWriteNothing) {
    // The name with a NUL is built with its length, 3 + 1 + 4 = 8, because a plain C string would
    // end at the NUL and test the harmless name "nul". The last entry has no separator: two dots
    // in a row are refused anywhere in a name.
    const std::string hostile[] = {"",          ".",
                                   "..",        "../escape",
                                   "a/b",       "/tmp/rollfire-abs",
                                   "..\\x",     "a\\b",
                                   "c:evil",    std::string("nul\0byte", 8),
                                   "tab\tname", "x..y"};
    for (const std::string& name : hostile) {
        Engine::LogCapture log;
        EXPECT_FALSE(SaveSystem::Save(name, "payload", true)) << name;
        EXPECT_TRUE(log.Contains("[SaveSystem] refused the save name")) << name;
        EXPECT_FALSE(SaveSystem::Load(name)) << name;
    }
    EXPECT_TRUE(Files().empty()) << "a refused name wrote something";
    // Where "../escape" would land with its extension added: one level above Saves.
    EXPECT_FALSE(fs::exists(folder + "/escape.txt"));
    EXPECT_FALSE(fs::exists("/tmp/rollfire-abs.txt"));
    for (const char* fine : {"save", "slot 1", "Level-2_final", "über"})
        EXPECT_TRUE(SaveSystem::IsSafeName(fine)) << fine;
}

TEST_F(SaveSystemTest, ASaveKilledPartWayLeavesTheOldFileWhole) {
    const std::string old(4096, 'o');
    ASSERT_TRUE(SaveSystem::Save("slot", old, true));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The file size limit kills the writer (SIGXFSZ) in the middle of the new save.
        const rlimit limit{6000, 6000};
        // The limit belongs to the child process, so the parent can still write its own save
        // below.
        setrlimit(RLIMIT_FSIZE, &limit);
        SaveSystem::Save("slot", std::string(65536, 'n'), true);
        _exit(0);  // not reached: the save was killed
    }
    int status = 0;
    // Waits for the child to end, so the checks below see the folder as the killed save left it. A
    // child that got as far as _exit would not count as signalled.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child was meant to die inside the save";
    // The old text can survive whole only if the new one is written to another file first and
    // takes the name when complete.
    EXPECT_EQ(SaveSystem::Load("slot").value_or(""), old);
    EXPECT_EQ(SaveSystem::LoadMostRecentFile().value_or(""), old) << "the half-done temporary file counts as a save";
    // Since slot exists, the first free name is slot_2, whatever the killed save left behind.
    ASSERT_TRUE(SaveSystem::Save("slot", "next", false));
    EXPECT_EQ(SaveSystem::Load("slot_2").value_or(""), "next") << "the temporary file took a number";
}

TEST_F(SaveSystemTest, ASaveOnAFullDiskFailsAndKeepsTheOldFile) {
    const std::string old(3000, 'o');
    ASSERT_TRUE(SaveSystem::Save("slot", old, true));
    // The old save of 3000 bytes fits under the limit of 4096 and the new one of 65536 does not.
    // Here the write has to return an error, whose system text is "File too large", instead of
    // killing the process as in the test above.
    const int result = TestSupport::RunWithFileSizeLimit(4096, [] {
        Engine::LogCapture log;
        if (SaveSystem::Save("slot", std::string(65536, 'n'), true)) return 1;
        return log.Contains("[SaveSystem] cannot write " + SaveSystem::SAVE_FOLDER() + "slot.txt: File too large") ? 0 : 2;
    });
    EXPECT_EQ(result, 0) << "1: the save reported success; 2: the log does not name the file and the cause";
    EXPECT_EQ(SaveSystem::Load("slot").value_or(""), old);
    // Unlike a killed save, a failed one still runs on and has to remove its temporary file.
    EXPECT_EQ(Files(), std::vector<std::string>{"slot.txt"}) << "the temporary file was left behind";
}

}  // namespace
