// The animation compiler refuses sources it cannot turn into playable tracks: one line, exit 2.

#include <string>

#include <gtest/gtest.h>

#include "tests/support/RunProgram.h"
#include "tests/support/TempContent.h"

namespace {

// A source with one animation, one track and one key. The rate is spliced in as text, so it
// reaches the tool exactly as written and has to be a valid JSON number.
std::string Track(const std::string& frameRate) {
    return R"({"animations": [{"name": "Still", "tracks": [{"part": "Body", "frameRate": )" + frameRate +
           R"(, "keys": [{"frames": 1, "size": 1, "uv": [0, 0, 1, 1]}]}]}]})";
}

// The other form of source, where the rate belongs to an action and not to a track.
std::string Action(const std::string& frameRate) {
    return R"({"views": {"body": {"Body": {"pos": [0, 0]}}}, "actions": [{"name": "dX_Idle", "frameRate": )" + frameRate +
           R"(, "keys": [1], "directions": ["Down"]}]})";
}

TEST(AnimTool, AFrameDurationOfZeroOrLessIsRefused) {
    struct Case {
        const char* name;
        std::string source;
    };
    // Both source forms are tried with 0, the boundary itself, and with a value below it.
    const Case cases[] = {
        {"track 0", Track("0")},     {"track below 0", Track("-0.05")},
        {"action 0", Action("0")},   {"action below 0", Action("-1")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so no source or output of one case is there for the next.
        TestSupport::TempContent folder;
        // The source gets a subfolder of its own because the tool is given a folder to read; the
        // layout file stays outside it.
        folder.Write("source/a.json", c.source);
        std::string layout = folder.Write("layout.json", R"({"width": 64, "height": 64, "sprites": {}})");
        TestSupport::RunResult run = TestSupport::RunProgram(std::string(ROLLFIRE_ANIM_TOOL) + " compile --source " + folder.Root() +
                                                             "/source --layout " + layout + " --out " + folder.Root() + "/out");
        // Asking for exactly 2 also tells a refusal from a tool that never started, for which the
        // shell returns 127.
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_NE(run.output.find("is not above 0"), std::string::npos) << run.output;
        // The first newline must be the last character, so there is exactly one line over stdout
        // and stderr together. Empty output would pass here, as npos equals 0 - 1 in size_t, but
        // the search above has already failed on it.
        EXPECT_EQ(run.output.find('\n'), run.output.size() - 1) << "one line: " << run.output;
    }
}

// The counterpart to the refusals: the same track source and layout with only the rate changed,
// which shows that the rate is what gets the others refused.
TEST(AnimTool, APositiveFrameDurationCompiles) {
    TestSupport::TempContent folder;
    folder.Write("source/a.json", Track("0.1"));
    std::string layout = folder.Write("layout.json", R"({"width": 64, "height": 64, "sprites": {}})");
    TestSupport::RunResult run = TestSupport::RunProgram(std::string(ROLLFIRE_ANIM_TOOL) + " compile --source " + folder.Root() +
                                                         "/source --layout " + layout + " --out " + folder.Root() + "/out");
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

}  // namespace
