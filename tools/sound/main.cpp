// rollfire_sound_tool: synthesises the game's sound effects from recipes. Silent on success
// unless asked for --verbose, so that build logs stay short.
//   rollfire_sound_tool --recipes content/sounds --out <content root>/Sounds
//   rollfire_sound_tool --recipes content/sounds/Dash.json --out /tmp/sounds

#include <chrono>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "tools/sound/Generator.h"

int main(int argc, char** argv) {
    CLI::App app{"Synthesises sound-effect clips (48 kHz mono 16-bit WAV) from recipes."};
    std::vector<std::string> recipes;
    std::string out;
    bool verbose = false;
    app.add_option("--recipes", recipes, "recipe files, or folders of *.json recipes")->required();
    app.add_option("--out", out, "folder the clips are written to")->required();
    app.add_flag("--verbose", verbose, "list every clip written and the time taken");
    CLI11_PARSE(app, argc, argv);

    auto began = std::chrono::steady_clock::now();
    try {
        auto clips = SoundTool::Generate({recipes.begin(), recipes.end()}, out);
        if (verbose) {
            for (const auto& clip : clips) std::printf("%s  %zu samples  (%s)\n", clip.name.c_str(), clip.samples, clip.recipeFile.c_str());
            double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
            std::printf("rollfire_sound_tool: %zu clips in %.2f s\n", clips.size(), seconds);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "rollfire_sound_tool: error: %s\n", e.what());
        return 1;
    }
    return 0;
}
