// Content files gone missing or broken under a player's feet: in a copy of the content root one file
// of each kind is deleted, replaced by a folder or emptied, and the game is started in the level.
// What the level cannot do without stops the run with exit 2 and one line naming the file; a sound
// or an animation that cannot be read is logged by name and the run goes on without it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "tests/support/RunProgram.h"

namespace {

namespace fs = std::filesystem;

enum class Fault { Deleted, Folder, Emptied };

struct Case {
    const char* file;
    Fault fault;
    int exitCode;
    const char* says;  // a fragment of the output that names the file
};

const char* FaultName(Fault fault) {
    switch (fault) {
        case Fault::Deleted: return "deleted";
        case Fault::Folder: return "a folder";
        case Fault::Emptied: return "emptied";
    }
    return "";
}

class ContentFaults : public ::testing::Test {
protected:
    ContentFaults() {
        const char* content = std::getenv("ROLLFIRE_CONTENT");
        source = content != nullptr ? content : "";
        std::string pattern = (fs::temp_directory_path() / "rollfire-faults-XXXXXX").string();
        base = mkdtemp(pattern.data());
    }
    ~ContentFaults() override { fs::remove_all(base); }

    TestSupport::RunResult RunWith(const Case& c) {
        const fs::path root = fs::path(base) / "content";
        fs::remove_all(root);
        fs::copy(source, root, fs::copy_options::recursive);
        const fs::path broken = root / c.file;
        EXPECT_TRUE(fs::is_regular_file(broken)) << c.file << " is not in the content any more";
        fs::remove(broken);
        if (c.fault == Fault::Folder) fs::create_directory(broken);
        if (c.fault == Fault::Emptied) std::ofstream(broken, std::ios::trunc);
        return TestSupport::RunProgram(std::string(ROLLFIRE_BINARY) + " --headless --content " + root.string() +
                                       " --scene GameScene --frames 60");
    }

    std::string source;
    std::string base;
};

TEST_F(ContentFaults, EachKindOfBrokenFileIsNamedAndNothingCrashes) {
    ASSERT_FALSE(source.empty()) << "ROLLFIRE_CONTENT is not set";
    const Case cases[] = {
        {"scenes/GameScene.json", Fault::Deleted, 2, "rollfire: scenes/GameScene.json: scene file not found"},
        {"scenes/GameScene.json", Fault::Emptied, 2, "rollfire: scenes/GameScene.json: not valid JSON"},
        {"templates/Mesh_Blood.json", Fault::Folder, 2, "templates/Mesh_Blood.json: template is not a regular file"},
        {"levels/Level1.tmj", Fault::Deleted, 2, "levels/Level1.tmj: the map cannot be read"},
        {"levels/Level1.tsj", Fault::Emptied, 2, "levels/Level1.tsj: not valid JSON"},
        {"materials/ArcherBody.json", Fault::Deleted, 2, "material 'ArcherBody' not found (materials/ArcherBody.json)"},
        {"animators/Door.json", Fault::Folder, 2, "animator controller 'Door' is not a regular file (animators/Door.json)"},
        {"Textures/Boss.json", Fault::Emptied, 2, "Textures/Boss.json: atlas is not a JSON object"},
        {"Textures/Boss.png", Fault::Deleted, 2, "sprite sheet 'Boss': no texture 'Textures/Boss.png'"},
        {"config/build.json", Fault::Deleted, 2, "config/build.json: build list not found"},
        {"config/layers.json", Fault::Folder, 2, "config/layers.json: layer list is not a regular file"},
        {"Sounds/Arrow_Fire.wav", Fault::Deleted, 0, "Audio clip 'Sounds/Arrow_Fire.wav' not found"},
        {"Sounds/Arrow_Fire.wav", Fault::Emptied, 0, "Audio clip 'Sounds/Arrow_Fire.wav': not a RIFF/WAVE file"},
        {"AnimationData/_Default/AnimationTypes/dMarine_Walk.txt", Fault::Deleted, 0,
         "GameAssets: no animation 'dMarine_Walk' in AnimationData"},
        {"AnimationData/_Default/Animations/Aim_PistolLeft.txt", Fault::Emptied, 0,
         "Load Failed: AnimationData/_Default/Animations/Aim_PistolLeft.txt: file is 0 bytes"},
    };
    for (const Case& c : cases) {
        const TestSupport::RunResult run = RunWith(c);
        const std::string what = std::string(c.file) + " " + FaultName(c.fault);
        EXPECT_EQ(run.exitCode, c.exitCode) << what << "\n" << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << what << "\n" << run.output;
        EXPECT_EQ(run.output.find("ERROR: AddressSanitizer"), std::string::npos) << what;
        EXPECT_EQ(run.output.find("runtime error"), std::string::npos) << what;
    }
}

}  // namespace
