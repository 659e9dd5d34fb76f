// rollfire_anim_tool compile --source content/animation --layout <layout.json> --out <content root>
// rollfire_anim_tool dump <container> [--frames | --text] [--layout <layout.json>]

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Resources.h"
#include "tools/animation/ContainerDump.h"
#include "tools/animation/SourceCompiler.h"
#include "tools/animation/SpriteLayout.h"

// Exit codes: 0 on success, 1 when the container cannot be read or DumpContainer returns false, 2
// for an exception thrown inside the try block. A malformed command line returns earlier, from
// CLI11_PARSE, with the library's own code.
int main(int argc, char** argv) {
    CLI::App app{"Compiles animation sources into animation containers and prints containers back."};
    app.require_subcommand(1);

    std::string source, layoutPath, out, date;
    CLI::App* compile = app.add_subcommand("compile", "compile every *.json source of a folder");
    compile->add_option("--source", source, "folder of animation sources")->required();
    compile->add_option("--layout", layoutPath, "character sheet layout (sprite rectangles by name)")->required();
    compile->add_option("--out", out, "content root to write AnimationData/_Default/ into")->required();
    compile->add_option("--date", date, "header date dd-MM-yy_HH-mm-ss (default: now)");

    std::string file, dumpLayout;
    bool frames = false, text = false;
    CLI::App* dump = app.add_subcommand("dump", "print a container's header and payload");
    dump->add_option("file", file, "container file")->required();
    dump->add_option("--layout", dumpLayout, "name sprite rectangles after this layout");
    dump->add_flag("--frames", frames, "every frame after tweening, as JSON");
    dump->add_flag("--text", text, "the stored text as it is");

    CLI11_PARSE(app, argc, argv);

    try {
        // A subcommand converts to true once it was parsed. Exactly one is required, so code past
        // this block can rely on dump having been chosen.
        if (*compile) {
            AnimTool::SpriteLayout layout = AnimTool::SpriteLayout::Load(layoutPath);
            // The compiler keeps a reference to the layout, not a copy, so the layout is declared
            // first and has to live until Write is done.
            AnimTool::SourceCompiler compiler(layout);
            std::vector<std::filesystem::path> files;
            for (const auto& entry : std::filesystem::directory_iterator(source))
                if (entry.path().extension() == ".json") files.push_back(entry.path());
            // Directory iteration has no defined order, yet a source may extend views of an
            // earlier one. Sorting by path fixes which source counts as earlier, so renaming a
            // file can change whether its views are found.
            std::sort(files.begin(), files.end());
            for (const auto& path : files) {
                std::ifstream in(path);
                compiler.AddSource(nlohmann::json::parse(in), path.filename().string());
            }
            // Runs after the loop, so an exception from any source skips writing altogether.
            int written = compiler.Write(out, date);
            std::cout << "animation: wrote " << compiler.Animations().size() << " animations and " << compiler.Types().size()
                      << " types (" << written << " files)\n";
            return 0;
        }
        std::string bytes;
        if (!Engine::Resources::ReadFile(file, bytes)) {
            std::cerr << "cannot read " << file << "\n";
            return 1;
        }
        // Stays empty without --layout; in that case a null pointer is passed below instead of
        // this object.
        AnimTool::SpriteLayout layout;
        if (!dumpLayout.empty()) layout = AnimTool::SpriteLayout::Load(dumpLayout);
        // When both flags are given, --frames wins over --text; with neither, the container is
        // printed in source form.
        AnimTool::DumpMode mode = frames ? AnimTool::DumpMode::Frames : text ? AnimTool::DumpMode::Text : AnimTool::DumpMode::Source;
        return AnimTool::DumpContainer(bytes, mode, dumpLayout.empty() ? nullptr : &layout, std::cout, std::cerr) ? 0 : 1;
    } catch (const std::exception& e) {
        // Bad sources, layouts or containers: one line, and the exit code of a data error.
        std::cerr << "animation: " << e.what() << "\n";
        return 2;
    }
}
