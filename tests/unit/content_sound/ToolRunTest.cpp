// The command-line tool as the build runs it: the same clips on every run and the same as the
// build produced, and a broken recipe stops it with a message naming the file.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tests/unit/content_sound/ContentPaths.h"

namespace {
namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are. A file that cannot be opened yields an empty string and
// no error, so a missing clip shows up as a difference in the comparisons below.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class SoundTool : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep tests that run side by side out of each other's
        // folder. Anything left by an earlier run with the same id is cleared first.
        scratch = fs::temp_directory_path() /
                  ("rollfire_sound_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(scratch);
        fs::create_directories(scratch);
    }
    void TearDown() override { fs::remove_all(scratch); }

    // Runs the tool; returns its exit status and keeps what it wrote to stderr in `errors`.
    int Run(const fs::path& recipes, const fs::path& out) {
        fs::path errorFile = scratch / "stderr.txt";
        // Paths are quoted so that spaces survive the shell. The tool's own path is a string
        // literal supplied as a macro by the build.
        std::string command = std::string("\"") + ROLLFIRE_SOUND_TOOL + "\" --recipes \"" + recipes.string() + "\" --out \"" +
                              out.string() + "\" > /dev/null 2> \"" + errorFile.string() + "\"";
        int status = std::system(command.c_str());
        errors = ReadFile(errorFile);
        // The value from system() is a wait status, not an exit code. If the command did not exit
        // normally the result is -1, which matches neither the 0 nor the 1 the tests expect.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path WriteRecipe(const std::string& name, const std::string& text) {
        fs::create_directories(scratch / "recipes");
        fs::path path = scratch / "recipes" / name;
        // The unnamed stream is flushed and closed at the end of this statement, before the tool
        // gets to read the file.
        std::ofstream(path) << text;
        return path;
    }

    fs::path scratch;
    std::string errors;
};

TEST_F(SoundTool, WritesByteIdenticalClipsOnEveryRunAndAsTheBuildDid) {
    ASSERT_EQ(Run(SoundCheck::RecipeFolder(), scratch / "first"), 0) << errors;
    ASSERT_EQ(Run(SoundCheck::RecipeFolder(), scratch / "second"), 0) << errors;
    int compared = 0;
    for (const auto& entry : fs::directory_iterator(scratch / "first")) {
        std::string name = entry.path().filename().string();
        std::string first = ReadFile(entry.path());
        EXPECT_EQ(first, ReadFile(scratch / "second" / name)) << name << " differs between runs";
        EXPECT_EQ(first, ReadFile(SoundCheck::ContentSounds() / name)) << name << " differs from the build's";
        ++compared;
    }
    // The loop only visits what the first run wrote, so an empty folder would pass it. The count
    // rules that out and must follow the number of clips in the table.
    EXPECT_EQ(compared, 99);
}

const char* GOOD = R"({ "length": 0.1, "layers": [ { "wave": "noise", "envelope": { "decay": 0.05 } } ],
  "variants": [ { "clip": "Good" } ] })";

TEST_F(SoundTool, StopsOnABrokenRecipeNamingItAndWritesNothing) {
    // A valid recipe beside the broken one: the absence of its clip at the end shows that one
    // mistake anywhere keeps all output from being written.
    WriteRecipe("Good.json", GOOD);
    fs::path broken = WriteRecipe("Broken.json", R"({ "length": 0.1, "layers": [ { "wave": "noise",
      "envelope": { "decay": 0 } } ], "variants": [ { "clip": "Broken" } ] })");
    EXPECT_EQ(Run(scratch / "recipes", scratch / "out"), 1);
    EXPECT_NE(errors.find("error: " + broken.string() + ": layers[0].envelope.decay: 0 is outside"), std::string::npos)
        << errors;
    EXPECT_FALSE(fs::exists(scratch / "out" / "Good.wav"));
}

TEST_F(SoundTool, StopsWhenTwoRecipesMakeTheSameClip) {
    fs::path first = WriteRecipe("A.json", GOOD);
    fs::path second = WriteRecipe("B.json", GOOD);
    EXPECT_EQ(Run(scratch / "recipes", scratch / "out"), 1);
    // The message has to blame B.json and name A.json as the earlier one, so the tool's result
    // must not depend on the order in which the folder happens to list its files.
    EXPECT_NE(errors.find(second.string()), std::string::npos) << errors;
    EXPECT_NE(errors.find("clip \"Good\" is also made by " + first.string()), std::string::npos) << errors;
}

TEST_F(SoundTool, StopsOnARecipeThatRendersSilence) {
    // The recipe parses, but its only layer starts at 0.5 s in a clip of 0.1 s, so no sound falls
    // inside. The fault can only appear at rendering, and the message still has to name both the
    // file and the clip.
    fs::path silent = WriteRecipe("Silent.json", R"({ "length": 0.1, "layers": [ { "wave": "noise", "start": 0.5,
      "envelope": { "decay": 0.05 } } ], "variants": [ { "clip": "Silent" } ] })");
    EXPECT_EQ(Run(scratch / "recipes", scratch / "out"), 1);
    EXPECT_NE(errors.find(silent.string() + ": clip \"Silent\": renders silence"), std::string::npos) << errors;
}

}  // namespace
