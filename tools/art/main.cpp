// rollfire_art_tool: generates every texture of the content root from content/art.
//   rollfire_art_tool --art content/art --out build/content [--no-contact-sheet] [--list-outputs] [--sprite-tables]
#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <exception>

#include "tools/art/ArtTool.h"

// Fontconfig (reached through librsvg/pango and cairo's text) keeps its caches until exit; tell
// LeakSanitizer (the sanitizer presets) that those are not our leaks.
extern "C" __attribute__((used, visibility("default"))) const char* __lsan_default_suppressions() {
    // LeakSanitizer finds this function by its exact name at run time, so neither the name nor the
    // C linkage may change. Each line is one pattern, matched against the frames of a leak's
    // stack.
    return "leak:libfontconfig.so\nleak:libpango\nleak:libharfbuzz.so\n";
}

// Parses the options, then runs one of three modes: listing the outputs, printing the tables or
// generating everything. The exit code is 0 on success, 1 when an exception stops the work and 2
// when --out is missing.
int main(int argc, char** argv) {
    CLI::App app{"Rollfire art tool: rasterises content/art into sprite sheets"};
    ArtTool::Options options;
    std::string art, out;
    bool noContact = false, list = false, tables = false;
    app.add_option("--art", art, "the art source folder (content/art)")->required();
    // Not marked as required, since the two printing modes work without it; the check for it comes
    // after them.
    app.add_option("--out", out, "the content root to write Textures/ into");
    app.add_flag("--no-contact-sheet", noContact, "skip Textures/ContactSheet.png");
    app.add_flag("--list-outputs", list, "print the files that would be written and exit");
    app.add_flag("--sprite-tables", tables, "print the sprite reference tables of docs/content.md and exit");
    app.add_flag("-v,--verbose", options.verbose, "print each sheet");
    // This macro returns from main by itself on bad arguments and after --help. The bound
    // variables hold their values only from here on, which is why the options are filled in below
    // it.
    CLI11_PARSE(app, argc, argv);
    options.artRoot = art;
    options.contentRoot = out;
    options.contactSheet = !noContact;
    try {
        // Comes before the tables, so it wins when both flags are given.
        if (list) {
            for (const std::string& f : ArtTool::ListOutputs(options.artRoot, options.contactSheet))
                std::printf("%s\n", f.c_str());
            return 0;
        }
        if (tables) {
            std::fputs(ArtTool::SpriteTables(options.artRoot).c_str(), stdout);
            return 0;
        }
        if (out.empty()) {
            std::fprintf(stderr, "rollfire_art_tool: error: --out is required\n");
            return 2;
        }
        // A steady clock, so a change of the system time cannot distort the duration.
        const auto start = std::chrono::steady_clock::now();
        const auto written = ArtTool::GenerateAll(options);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("rollfire_art_tool: wrote %zu files in %.2f s\n", written.size(), seconds);
    } catch (const ArtTool::RecipeError& e) {
        // Recipe errors have a handler of their own, ahead of the general one, so that the message
        // points to the art sources.
        std::fprintf(stderr, "rollfire_art_tool: broken art recipe: %s\n", e.what());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "rollfire_art_tool: error: %s\n", e.what());
        return 1;
    }
    return 0;
}
