// The layers of the source tree: the rules on single include lines, and the whole tree read as it is.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

#include "tests/layering/IncludeRules.h"

namespace {

namespace fs = std::filesystem;

// Each row is one include line in one file. The path of the file decides, so <SDL.h> is refused in
// game/ and accepted in engine/, app/ and tests/. CheckFile works on the given text, so none of
// the files named has to exist.
TEST(Layering, IncludeLinesAreJudgedByTheFileThatHoldsThem) {
    struct Case {
        const char* file;
        const char* line;
        bool refused;
    };
    const Case cases[] = {
        // Libraries the game must reach only through the engine.
        {"game/player/Player.cpp", "#include <SDL.h>", true},
        {"game/player/Player.cpp", "#include \"SDL_events.h\"", true},
        {"game/player/Player.h", "#include <SDL2/SDL.h>", true},
        {"game/effects/Mesh.cpp", "#include <epoxy/gl.h>", true},
        {"game/effects/Mesh.cpp", "#include <GL/gl.h>", true},
        {"game/effects/Mesh.cpp", "#include <GLES3/gl3.h>", true},
        {"game/effects/Mesh.cpp", "#include <EGL/egl.h>", true},
        {"game/kit/Sound.cpp", "#include <AL/al.h>", true},
        {"game/kit/Sound.cpp", "#include <alc.h>", true},
        {"game/enemies/Hub.cpp", "#include <box2d/box2d.h>", true},
        {"game/enemies/deep/er/Hub.cpp", "  #  include   <box2d/b2_body.h>", true},
        // Upward includes.
        {"engine/scene/World.cpp", "#include \"game/kit/Health.h\"", true},
        {"engine/scene/World.cpp", "#include \"../../game/kit/Health.h\"", true},
        {"engine/scene/World.cpp", "#include \"app/drivers/HeadlessDriver.h\"", true},
        {"game/flow/Loader.cpp", "#include \"app/drivers/RunReport.h\"", true},
        {"game/flow/Loader.cpp", "#include \"../../app/drivers/RunReport.h\"", true},
        // Allowed: downward includes, the engine's own backends, other folders, comments.
        {"game/player/Player.cpp", "#include \"engine/core/Log.h\"", false},
        {"game/player/Player.cpp", "#include \"game/kit/Health.h\"", false},
        {"game/player/Player.cpp", "#include \"../kit/Health.h\"", false},
        {"game/player/Player.cpp", "#include <vector>", false},
        {"game/player/Player.cpp", "// #include <SDL.h> is what the engine does for us", false},
        {"game/player/Player.cpp", "#include \"game/player/SDLessAiming.h\"", false},
        {"engine/platform/Window.cpp", "#include <SDL.h>", false},
        {"engine/render/GlBackend.cpp", "#include <epoxy/gl.h>", false},
        {"engine/physics/PhysicsInternal.h", "#include <box2d/box2d.h>", false},
        {"app/rollfire/main.cpp", "#include \"game/registry/GameRegistry.h\"", false},
        {"app/drivers/WindowedDriver.cpp", "#include <SDL.h>", false},
        {"tests/unit/ui/SdlInputTest.cpp", "#include <SDL.h>", false},
        {"tools/animation/SourceCompiler.cpp", "#include \"game/animation/SaveSystem.h\"", false},
    };
    for (const Case& c : cases) {
        const std::string text = std::string("#pragma once\n") + c.line + "\n";
        auto found = Layering::CheckFile(c.file, text);
        // An assert, not an expect, because found[0] is read next and would be out of range on an
        // empty result. Exactly one violation also shows that a line is not reported under two
        // rules.
        ASSERT_EQ(found.size(), c.refused ? 1u : 0u) << c.file << ": " << c.line;
        if (!c.refused) continue;
        EXPECT_EQ(found[0].file, c.file);
        EXPECT_EQ(found[0].line, 2) << "the line number of the include, counted from 1";
        EXPECT_FALSE(found[0].rule.empty());
    }
}

// Compares whole messages, so a change to a rule's text or to Describe's layout must be made here
// too. The message gives the include between angle brackets even when the source wrote quotes, as
// "game/b.h" shows.
TEST(Layering, EachBrokenRuleIsNamed) {
    auto library = Layering::CheckFile("game/a.cpp", "#include <SDL.h>\n");
    auto upward = Layering::CheckFile("engine/a.cpp", "#include \"game/b.h\"\n");
    auto app = Layering::CheckFile("engine/a.cpp", "#include \"app/drivers/RunReport.h\"\n");
    ASSERT_EQ(library.size(), 1u);
    ASSERT_EQ(upward.size(), 1u);
    ASSERT_EQ(app.size(), 1u);
    EXPECT_EQ(Layering::Describe(library[0]),
              "game/a.cpp:1: includes <SDL.h>: game/ must not include SDL, GL, epoxy, OpenAL or Box2D");
    EXPECT_EQ(Layering::Describe(upward[0]), "engine/a.cpp:1: includes <game/b.h>: engine/ must not include game/");
    EXPECT_EQ(Layering::Describe(app[0]),
              "engine/a.cpp:1: includes <app/drivers/RunReport.h>: engine/ and game/ must not include app/");
}

// A small tree on disk: a planted include deep in a folder is found by the walk, with its file and line.
TEST(Layering, APlantedIncludeInATreeIsFound) {
    // The process id keeps test runs going on at the same time out of each other's folders.
    const fs::path root = fs::temp_directory_path() / ("rollfire-layering-" + std::to_string(::getpid()));
    // Anything left under the same name would change the file and violation counts.
    fs::remove_all(root);
    auto write = [&](const std::string& relative, const std::string& text) {
        fs::create_directories((root / relative).parent_path());
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // CheckTree reads it.
        std::ofstream(root / relative) << text;
    };
    write("engine/core/Log.h", "#pragma once\n#include <string>\n");
    write("game/kit/Health.cpp", "#include \"engine/core/Log.h\"\n");
    write("game/kit/deep/Sound.inl", "// sound\n\n#include <AL/al.h>\n");
    write("game/kit/notes.txt", "#include <SDL.h>\n");  // not a source file
    write("tests/Thing.cpp", "#include <SDL.h>\n");     // outside engine/ and game/
    Layering::TreeCheck check = Layering::CheckTree(root.string());
    // Log.h, Health.cpp and Sound.inl; the text file and the one under tests/ are not read.
    EXPECT_EQ(check.filesRead, 3);
    ASSERT_EQ(check.violations.size(), 1u);
    EXPECT_EQ(check.violations[0].file, "game/kit/deep/Sound.inl");
    EXPECT_EQ(check.violations[0].line, 3);
    fs::remove_all(root);
}

// The source tree as it is: every file under engine/ and game/ keeps the rules.
TEST(Layering, TheSourceTreeKeepsItsLayers) {
    const char* source = std::getenv("ROLLFIRE_SOURCE");
    // Without the variable the test fails rather than passing with nothing checked.
    ASSERT_NE(source, nullptr) << "ROLLFIRE_SOURCE names the source root";
    Layering::TreeCheck check = Layering::CheckTree(source);
    // CheckTree passes over missing folders, so a wrong root would give no violations; the file
    // count keeps that from looking like success.
    EXPECT_GT(check.filesRead, 100) << "the walk found the engine and the game under " << source;
    // One failure for each violation, so a single run lists them all.
    for (const Layering::Violation& v : check.violations) ADD_FAILURE() << Layering::Describe(v);
}

}  // namespace
