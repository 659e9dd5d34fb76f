/*
 * Works in three passes: LoadAll reads the recipes, Generate renders all their clips into memory,
 * and only then are the files written. A clip that turns out silent therefore stops the run before
 * the output folder is touched, at the cost of holding all samples at once.
 */
#include "tools/sound/Generator.h"

#include <algorithm>
#include <map>

#include "tools/sound/Mastering.h"
#include "tools/sound/RecipeError.h"
#include "tools/sound/RecipeParser.h"
#include "tools/sound/Synth.h"
#include "tools/sound/Wav.h"

namespace SoundTool {
namespace {
// Appends one folder's recipes. They are sorted apart from the files already listed, so the order
// of the given paths stays as it was; the sort is needed because directory iteration has no fixed
// order.
void AddFolder(const std::filesystem::path& folder, std::vector<std::filesystem::path>& files) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") found.push_back(entry.path());
    }
    if (found.empty()) throw RecipeError(folder.string(), "", "holds no *.json recipes");
    std::sort(found.begin(), found.end());
    files.insert(files.end(), found.begin(), found.end());
}

std::vector<Recipe> LoadAll(const std::vector<std::filesystem::path>& paths) {
    std::vector<std::filesystem::path> files;
    for (const auto& path : paths) {
        if (std::filesystem::is_directory(path)) {
            AddFolder(path, files);
        } else {
            files.push_back(path);
        }
    }
    std::vector<Recipe> recipes;
    std::map<std::string, std::string> owners;
    for (const auto& file : files) {
        recipes.push_back(LoadRecipe(file));
        for (const Variant& variant : recipes.back().variants) {
            // emplace keeps the first owner and reports whether the clip name was new, so the
            // error can name both files. Two clips with one name would share one WAV file.
            auto [it, fresh] = owners.emplace(variant.clip, file.string());
            if (!fresh) throw RecipeError(file.string(), "variants", "clip \"" + variant.clip + "\" is also made by " + it->second);
        }
    }
    return recipes;
}
}  // namespace

std::vector<GeneratedClip> Generate(const std::vector<std::filesystem::path>& recipes, const std::filesystem::path& out) {
    std::vector<Recipe> loaded = LoadAll(recipes);
    std::vector<std::pair<GeneratedClip, std::vector<std::int16_t>>> rendered;
    for (const Recipe& recipe : loaded) {
        for (const Variant& variant : recipe.variants) {
            try {
                std::vector<std::int16_t> samples = RenderClip(recipe, variant);
                // The sample count is read before the samples are moved away.
                rendered.push_back({GeneratedClip{variant.clip, recipe.file, samples.size()}, std::move(samples)});
            } catch (const SilentClipError& e) {
                // SilentClipError knows neither file nor clip, so both are added here.
                throw RecipeError(recipe.file, "clip \"" + variant.clip + "\"", e.what());
            }
        }
    }
    std::filesystem::create_directories(out);
    std::vector<GeneratedClip> clips;
    for (auto& [clip, samples] : rendered) {
        WriteWav(out / (clip.name + ".wav"), samples, SAMPLE_RATE);
        clips.push_back(clip);
    }
    return clips;
}

}  // namespace SoundTool
