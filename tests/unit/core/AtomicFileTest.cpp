// The atomic writer: a replaced file keeps its permissions, a new one gets the usual ones, and every
// failure (a folder in the way, a missing folder, a disk that fills up part way) keeps the old file
// whole, leaves no temporary file and says what went wrong.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>

#include "engine/core/AtomicFile.h"
#include "tests/support/FullDisk.h"
#include "tests/support/TempContent.h"

namespace {

using Engine::AtomicFile;
namespace fs = std::filesystem;

// Binary mode keeps the bytes exactly as stored. A file that cannot be opened also reads as an
// empty string, so an empty result does not prove that the file exists.
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Lists folders as well as files, so a stray temporary file shows up as an extra name. The sort is
// needed because directory_iterator promises no order and the callers compare whole vectors.
std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The mask 07777 drops the file type bits of st_mode and keeps the permissions with setuid, setgid
// and sticky. If stat fails the test is marked failed but goes on, and the zeroed struct makes the
// result 0.
mode_t ModeOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

TEST(AtomicFile, ReplacesTheContentAndKeepsTheFileMode) {
    TestSupport::TempContent folder;
    const std::string path = folder.Write("save.json", "old");
    // None of these modes is the 0644 a new file gets further down, so a writer that gave the
    // replacement default permissions would fail here.
    for (mode_t mode : {mode_t{0600}, mode_t{0640}, mode_t{0755}}) {
        ASSERT_EQ(chmod(path.c_str(), mode), 0);
        std::string error;
        // The text differs in each round (0600 prints as decimal 384, giving "new 384"), so
        // content left from the round before cannot pass.
        ASSERT_TRUE(AtomicFile::Write(path, "new " + std::to_string(mode), error)) << error;
        EXPECT_EQ(Slurp(path), "new " + std::to_string(mode));
        EXPECT_EQ(ModeOf(path), mode);
    }
    EXPECT_EQ(Names(folder.Root()), std::vector<std::string>{"save.json"}) << "a temporary file was left";

    // A new file's mode depends on the umask, which belongs to the whole process, so it is pinned
    // for this write and the old value put back. With 022, the usual 0666 becomes 0666 & ~022 =
    // 0644.
    const mode_t mask = umask(022);
    std::string error;
    ASSERT_TRUE(AtomicFile::Write(folder.Root() + "/fresh.json", "", error)) << error;
    umask(mask);
    EXPECT_EQ(ModeOf(folder.Root() + "/fresh.json"), mode_t{0644});
    EXPECT_EQ(Slurp(folder.Root() + "/fresh.json"), "");
}

TEST(AtomicFile, AFailedWriteKeepsTheOldFileAndSaysWhy) {
    TestSupport::TempContent folder;
    const std::string old = folder.Write("settings.json", "{\"old\": true}");
    // Makes a folder at the very path the first case writes to.
    fs::create_directory(folder.Root() + "/settings.json.d");
    struct Case {
        std::string path;
        const char* reason;
    };
    const Case cases[] = {
        {folder.Root() + "/settings.json.d", "it is a folder, not a file"},
        {folder.Root() + "/missing/settings.json", "cannot create a temporary file in"},
        {"", "no file name"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(AtomicFile::Write(c.path, "new", error)) << c.path;
        // The path must appear in the message as it was passed in. For the empty path this checks
        // just the fixed words, and the reason below tells that case apart.
        EXPECT_NE(error.find("cannot write " + c.path), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    EXPECT_TRUE(fs::is_directory(folder.Root() + "/settings.json.d"));
    // The writer must not create missing parent folders on its way to failing.
    EXPECT_FALSE(fs::exists(folder.Root() + "/missing"));
    EXPECT_EQ(Slurp(old), "{\"old\": true}");
    EXPECT_EQ(Names(folder.Root()), (std::vector<std::string>{"settings.json", "settings.json.d"}));
}

TEST(AtomicFile, ADiskThatFillsUpPartWayKeepsTheOldFile) {
    TestSupport::TempContent folder;
    // 3000 bytes stay below the 4096 limit, and the letter o differs from the n of the new text,
    // so even a partly overwritten file would be noticed.
    const std::string old(3000, 'o');
    const std::string path = folder.Write("save.txt", old);
    // 4 KiB fit, 64 KiB do not: the write stops part way with EFBIG, as on a full disk.
    const int result = TestSupport::RunWithFileSizeLimit(4096, [&] {
        std::string error;
        // Each failed check has its own return number, which the assertion after the call turns
        // into a readable message.
        if (AtomicFile::Write(path, std::string(65536, 'n'), error)) return 1;
        if (error.find("cannot write " + path) == std::string::npos) return 2;
        // "File too large" is the system's text for EFBIG, so the error has to carry the cause
        // reported by the failed write.
        if (error.find("File too large") == std::string::npos) return 3;
        return 0;
    });
    EXPECT_EQ(result, 0) << "1: reported success, 2/3: the error does not name the file or the cause";
    EXPECT_EQ(Slurp(path), old);
    EXPECT_EQ(Names(folder.Root()), std::vector<std::string>{"save.txt"}) << "the temporary file was left";

    // Within the limit the same write goes through.
    EXPECT_EQ(TestSupport::RunWithFileSizeLimit(4096, [&] {
        std::string error;
        // 4000 bytes fit under 4096, which shows that the refusal above came from the size and not
        // from running under a limit.
        return AtomicFile::Write(path, std::string(4000, 'n'), error) ? 0 : 1;
    }), 0);
    EXPECT_EQ(Slurp(path), std::string(4000, 'n'));
}

}  // namespace
