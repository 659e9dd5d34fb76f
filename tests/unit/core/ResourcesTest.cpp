/*
 * Checks which content paths and files the resource reader accepts. A path is first judged by its
 * text alone, then files in a temporary content folder are read through ReadText, by relative
 * path, and through ReadFile, by full path. Refused reads must leave the text empty and, when
 * asked, name the problem.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "engine/core/Resources.h"
#include "tests/support/TempContent.h"

using Engine::Resources;

TEST(Resources, OnlyRelativePathsInsideTheRootAreSafe) {
    struct Case {
        const char* path;
        bool safe;
    };
    // ".." is refused as a whole path component, even when it follows a folder name. "a/..b/c" is
    // fine because "..b" is an ordinary name. The backslash case shows that a path using the other
    // separator is refused too.
    const Case cases[] = {{"Sounds/Gun_Shot.wav", true}, {"a/b/c.json", true},   {"..", false},
                          {"../secret", false},          {"a/../../b", false},  {"/etc/passwd", false},
                          {"a\\..\\b", false},           {"", false},           {"a/..b/c", true}};
    for (const Case& c : cases) EXPECT_EQ(Resources::IsSafePath(c.path), c.safe) << c.path;
}

TEST(Resources, ReadsFilesUnderTheRootAndRefusesOthers) {
    TestSupport::TempContent content;
    content.Write("scenes/A.json", "{\"objects\": []}");
    std::string text;
    EXPECT_TRUE(Resources::ReadText("scenes/A.json", text));
    EXPECT_EQ(text, "{\"objects\": []}");
    EXPECT_TRUE(Resources::Exists("scenes/A.json"));
    EXPECT_FALSE(Resources::Exists("scenes"));  // a folder is not a resource
    EXPECT_FALSE(Resources::ReadText("scenes/B.json", text));
    // The string still held the text of A.json, so the failed read must have cleared it.
    EXPECT_TRUE(text.empty());
    // Leaves the root and comes back by the folder's own name, so the path leads to a file that
    // does exist. The refusal therefore comes from the ".." and not from a missing file.
    EXPECT_FALSE(Resources::ReadText("../" + content.Root().substr(content.Root().rfind('/') + 1) + "/scenes/A.json", text));
}

TEST(Resources, RefusesWhatIsNotARegularFileAndFilesAboveTheCap) {
    TestSupport::TempContent content;
    std::string fifo = content.Root() + "/pipe.json";
    // Opening a pipe for reading normally blocks until a writer appears, and here none ever does,
    // so a careless open would hang the test.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::string huge = content.Write("huge.json", "");
    // Sparse: one byte over the cap costs no disk.
    std::filesystem::resize_file(huge, Resources::MAX_FILE_BYTES + 1);
    std::string atCap = content.Write("at-cap.json", "");
    // Together with the file one byte larger this fixes the boundary: MAX_FILE_BYTES itself is
    // still read.
    std::filesystem::resize_file(atCap, Resources::MAX_FILE_BYTES);
    content.Write("scenes/A.json", "{}");
    struct Case {
        std::string path;
        bool read;
        const char* problem;
    };
    const Case cases[] = {
        {"/dev/zero", false, "is not a regular file"},  // endless: must not be read into memory
        {fifo, false, "is not a regular file"},         // no writer: must not wait for one
        {content.Root() + "/scenes", false, "is not a regular file"},
        {huge, false, "is larger than 16 MiB"},
        {content.Root() + "/none.json", false, "not found"},
        {atCap, true, ""},
        {content.Root() + "/scenes/A.json", true, ""},
    };
    for (const Case& c : cases) {
        // Stale text makes the emptiness check below meaningful, since a string that began empty
        // would pass without being cleared.
        std::string text = "stale";
        std::string problem;
        EXPECT_EQ(Resources::ReadFile(c.path, text, &problem), c.read) << c.path;
        // On success the problem text stays empty, as the last two cases expect.
        EXPECT_EQ(problem, c.problem) << c.path;
        if (!c.read) {
            EXPECT_TRUE(text.empty()) << c.path;
        }
    }
    std::string text;
    // The problem argument may be left out.
    ASSERT_TRUE(Resources::ReadFile(atCap, text));
    EXPECT_EQ(text.size(), Resources::MAX_FILE_BYTES);
    std::string problem;
    EXPECT_FALSE(Resources::ReadText("pipe.json", text, &problem));
    EXPECT_EQ(problem, "is not a regular file") << "content reads go through the same checks";
    EXPECT_FALSE(Resources::ReadText("../x", text, &problem));
    EXPECT_EQ(problem, "is not a safe content path");
}
