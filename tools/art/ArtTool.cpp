/*
 * Walks the recipes found under the art root in three ways: listing output paths, printing
 * markdown tables, and rendering the sheets. All three take names from FindRecipes, and only
 * GenerateAll renders or writes anything.
 */
#include "tools/art/ArtTool.h"

#include <cstdio>

#include "tools/art/ContactSheet.h"
#include "tools/art/Raster.h"
#include "tools/art/Recipe.h"
#include "tools/art/SheetRenderer.h"

namespace ArtTool {
namespace fs = std::filesystem;

// Uses the recipe names without loading a recipe, two paths for each. The paths have to stay in
// step with what GenerateAll writes, since callers use this list to predict its files.
std::vector<std::string> ListOutputs(const fs::path& artRoot, bool withContactSheet) {
    std::vector<std::string> out;
    for (const auto& [name, path] : FindRecipes(artRoot)) {
        out.push_back("Textures/" + name + ".png");
        out.push_back("Textures/" + name + ".json");
    }
    if (withContactSheet) out.push_back("Textures/ContactSheet.png");
    return out;
}

std::string SpriteTables(const fs::path& artRoot) {
    std::string out;
    std::string firstCharacter;
    // Goes through JSON to get short numbers: 0.5 prints as 0.5, where std::to_string would give
    // 0.500000.
    auto num = [](double v) { return Json(v).dump(); };
    for (const auto& [name, path] : FindRecipes(artRoot)) {
        const bool character = name.rfind("Characters/", 0) == 0;
        // The first character recipe stands for the rest; later ones are skipped before LoadSheet,
        // so they are not parsed here.
        if (character && !firstCharacter.empty()) continue;  // one table for the shared layout
        const Sheet sheet = LoadSheet(artRoot, path, name);
        std::string title = name;
        if (character) {
            firstCharacter = name;
            title = "Characters/* (Archer, Charger, Minion, Player: one layout)";
        }
        out += "#### " + title + " (" + std::to_string(sheet.width) + "\u00d7" + std::to_string(sheet.height) + ")\n\n";
        out += "| sprite | rect [x, y, w, h] | pivot | points |\n|---|---|---|---|\n";
        for (const Sprite& s : sheet.sprites) {
            std::string points;
            // The separator is added only once there is text before it, so a sprite without points
            // leaves the cell blank.
            for (auto& [k, v] : s.points.items()) points += (points.empty() ? "" : ", ") + k + " " + v.dump();
            out += "| " + s.name + " | [" + std::to_string(s.rect[0]) + ", " + std::to_string(s.rect[1]) + ", " +
                   std::to_string(s.rect[2]) + ", " + std::to_string(s.rect[3]) + "] | [" + num(s.pivot[0]) + ", " +
                   num(s.pivot[1]) + "] | " + points + " |\n";
        }
        out += "\n";
    }
    return out;
}

std::vector<std::string> GenerateAll(const Options& options) {
    const Json palette = LoadPalette(options.artRoot);
    std::vector<std::string> written;
    std::vector<GeneratedSheet> generated;
    for (const auto& [name, path] : FindRecipes(options.artRoot)) {
        const Sheet sheet = LoadSheet(options.artRoot, path, name);
        // RenderSheet also gets the list of written paths to extend. Its results are kept until
        // the loop ends because the contact sheet needs them all at once.
        generated.push_back(RenderSheet(options.artRoot, sheet, palette, options.contentRoot, written));
        if (options.verbose) std::printf("art: %s (%zu sprites)\n", name.c_str(), sheet.sprites.size());
    }
    if (options.contactSheet) {
        const Image sheet = DrawContactSheet(generated);
        WritePng(options.contentRoot / "Textures" / "ContactSheet.png", sheet);
        written.push_back("Textures/ContactSheet.png");
    }
    return written;
}

}  // namespace ArtTool
