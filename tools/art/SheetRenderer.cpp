/*
 * Builds a sheet in memory and writes it out only at the end. RenderSheet gives each sprite a
 * surface of its own and draws its layers there in order, so later layers cover earlier ones;
 * RenderSvg handles layers with a drawing, RunGenerator the rest. The finished sprite is then
 * copied, mirrored if asked, to its place on the sheet surface. The pixels are checked for empty
 * rects before the PNG is written, and the atlas from AtlasText follows it, so a failure while
 * drawing or checking leaves both files of this sheet untouched.
 */
#include "tools/art/SheetRenderer.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <fstream>
#include <memory>
#include <stdexcept>

#include "tools/art/Procedural.h"
#include "tools/art/Raster.h"

namespace ArtTool {
namespace fs = std::filesystem;

namespace {

// Lets a unique_ptr free the GError, also when the message built from it is thrown.
struct GErrorDeleter {
    void operator()(GError* e) const { g_error_free(e); }
};

// Draws one SVG layer onto the sprite's surface, so coordinates here start at the sprite's corner
// and not at the sheet's. The handle has no owning wrapper: each way out after loading has to
// unref it by hand.
void RenderSvg(cairo_t* cr, const fs::path& artRoot, const Layer& layer, const Sprite& sprite, const Sheet& sheet,
               const Json& palette) {
    Json frameVars = {{"frame", sprite.frame}, {"frames", sprite.frames}};
    // Order decides which value wins: the layer's own vars, then the sprite's, then the frame
    // numbers, the sheet and last the palette. A sprite var called "frame" therefore hides the
    // built-in one.
    const std::vector<const Json*> scopes{&layer.vars, &sprite.vars, &frameVars, &sheet.vars, &palette};
    const fs::path path =
        artRoot / Substitute(layer.svg, scopes, sheet.recipe.generic_string() + ": sprite '" + sprite.name + "'");
    const std::string ctx = path.generic_string() + " (sprite '" + sprite.name + "' of " + sheet.name + ")";
    if (!fs::exists(path))
        throw RecipeError(sheet.recipe.generic_string() + ": sprite '" + sprite.name + "': missing drawing '" +
                          path.generic_string() + "'");
    // Variables are replaced in the raw text before librsvg parses it, so they can stand anywhere
    // in the drawing, attribute values included.
    const std::string text = Substitute(ReadText(path, ctx), scopes, ctx);
    GError* raw = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text.data()), text.size(), &raw);
    std::unique_ptr<GError, GErrorDeleter> error(raw);
    if (!handle) throw RecipeError(ctx + ": not a valid SVG: " + (error ? error->message : "unknown error"));
    gboolean hasWidth = FALSE, hasHeight = FALSE, hasViewBox = FALSE;
    RsvgLength w{}, h{};
    RsvgRectangle viewBox{};
    rsvg_handle_get_intrinsic_dimensions(handle, &hasWidth, &w, &hasHeight, &h, &hasViewBox, &viewBox);
    if (!hasViewBox) {
        g_object_unref(handle);
        throw RecipeError(ctx + ": the <svg> element needs a viewBox");
    }
    // Without a box the layer fills the sprite: a rect of {40, 20, 16, 24} gives the viewport {0,
    // 0, 16, 24}. The rect's x and y are left out because RenderSheet applies them when it places
    // the sprite.
    const RsvgRectangle viewport =
        layer.hasBox ? RsvgRectangle{layer.box[0], layer.box[1], layer.box[2], layer.box[3]}
                     : RsvgRectangle{0, 0, static_cast<double>(sprite.rect[2]), static_cast<double>(sprite.rect[3])};
    // GLib wants the error pointer to be null on entry, so it is cleared before its second use.
    raw = nullptr;
    // The drawing goes into a group first so that opacity applies to it as a whole; overlapping
    // shapes inside it do not shine through each other. The group is popped before the result is
    // checked, which keeps push and pop paired on failure too.
    cairo_push_group(cr);
    const gboolean ok = rsvg_handle_render_document(handle, cr, &viewport, &raw);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, layer.opacity);
    error.reset(raw);
    g_object_unref(handle);
    if (!ok) throw RecipeError(ctx + ": cannot render: " + (error ? error->message : "unknown error"));
}

void WriteText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    // Binary mode keeps the line ends as "\n" on every platform.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) throw std::runtime_error("cannot write '" + path.generic_string() + "'");
}

// The atlas, one sprite a line (readable and diff-friendly).
std::string AtlasText(const Sheet& sheet) {
    Json head = Json::object();
    // Only the last part of the sheet name is used, as the PNG lies beside the atlas:
    // "Characters/Player" gives "Player.png".
    head["texture"] = fs::path(sheet.name).filename().generic_string() + ".png";
    head["width"] = sheet.width;
    head["height"] = sheet.height;
    head["pixelsPerUnit"] = sheet.pixelsPerUnit;
    std::string text = "{\n";
    // Each head line can end in a comma because "sprites" always follows. Keys go through dump()
    // as well, which quotes and escapes them.
    for (auto& [k, v] : head.items()) text += "  " + Json(k).dump() + ": " + v.dump() + ",\n";
    text += "  \"sprites\": {\n";
    for (std::size_t i = 0; i < sheet.sprites.size(); ++i) {
        const Sprite& s = sheet.sprites[i];
        Json e = Json::object();
        e["rect"] = {s.rect[0], s.rect[1], s.rect[2], s.rect[3]};
        e["pivot"] = {s.pivot[0], s.pivot[1]};
        if (!s.points.empty()) e["points"] = s.points;
        text += "    " + Json(s.name).dump() + ": " + e.dump() + (i + 1 < sheet.sprites.size() ? ",\n" : "\n");
    }
    text += "  }\n}\n";
    return text;
}

}  // namespace

// Surfaces and contexts are plain cairo handles. An exception while drawing passes through both
// catch blocks: the inner one frees the sprite's pair, the outer one the sheet's.
GeneratedSheet RenderSheet(const fs::path& artRoot, const Sheet& sheet, const Json& palette, const fs::path& contentRoot,
                           std::vector<std::string>& written) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, sheet.width, sheet.height);
    cairo_t* cr = cairo_create(surface);
    try {
        for (const Sprite& s : sheet.sprites) {
            // Draw the sprite unflipped on its own surface, then place it (mirrored if asked).
            cairo_surface_t* part = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, s.rect[2], s.rect[3]);
            cairo_t* pc = cairo_create(part);
            try {
                for (const Layer& layer : s.layers) {
                    if (!layer.svg.empty()) {
                        RenderSvg(pc, artRoot, layer, s, sheet, palette);
                    } else {
                        GeneratorCall call{layer.generator, s.frame, s.frames, layer.seed, layer.params};
                        cairo_push_group(pc);
                        double gw = s.rect[2], gh = s.rect[3];
                        if (layer.hasBox) {
                            // Moves the origin to the box, so the generator can draw from (0, 0):
                            // a box of {4, 2, 8, 6} hands it an 8 by 6 area that starts at (4, 2)
                            // in the sprite.
                            cairo_translate(pc, layer.box[0], layer.box[1]);
                            gw = layer.box[2];
                            gh = layer.box[3];
                        }
                        const bool known = RunGenerator(pc, gw, gh, call);
                        cairo_pop_group_to_source(pc);
                        cairo_identity_matrix(pc);
                        cairo_paint_with_alpha(pc, layer.opacity);
                        // Tested only after the group is popped, so the context is balanced again
                        // when this throws.
                        if (!known)
                            throw RecipeError(sheet.recipe.generic_string() + ": sprite '" + s.name + "': unknown generator '" +
                                              layer.generator + "' (known: " + GeneratorNames() + ")");
                    }
                }
            } catch (...) {
                cairo_destroy(pc);
                cairo_surface_destroy(part);
                throw;
            }
            cairo_destroy(pc);
            cairo_save(cr);
            cairo_translate(cr, s.rect[0], s.rect[1]);
            if (s.flip == "horizontal") {
                // Mirroring turns x into w - x, and the shift by the width brings the result back
                // into the rect. With x = 40 and w = 16, the sprite's first pixel column lands on
                // sheet column 55 and its last on 40.
                cairo_translate(cr, s.rect[2], 0);
                cairo_scale(cr, -1, 1);
            } else if (s.flip == "vertical") {
                cairo_translate(cr, 0, s.rect[3]);
                cairo_scale(cr, 1, -1);
            }
            cairo_set_source_surface(cr, part, 0, 0);
            // Pixels map one to one here, so nearest sampling copies them without blurring,
            // mirrored or not.
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
            cairo_paint(cr);
            cairo_restore(cr);
            cairo_surface_destroy(part);
        }
    } catch (...) {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
        throw;
    }
    cairo_destroy(cr);
    GeneratedSheet gen{sheet.name, ToImage(surface), sheet.sprites.size()};
    cairo_surface_destroy(surface);

    // Every named rectangle must show something.
    for (const Sprite& s : sheet.sprites) {
        if (s.allowEmpty) continue;
        bool any = false;
        for (int y = s.rect[1]; y < s.rect[1] + s.rect[3] && !any; ++y) {
            for (int x = s.rect[0]; x < s.rect[0] + s.rect[2]; ++x) {
                // Looks at the alpha byte, the fourth of each pixel. In a sheet 100 wide, pixel
                // (3, 2) has its alpha at (2 * 100 + 3) * 4 + 3 = 815. One value above zero is
                // enough for the sprite to pass.
                if (gen.image.rgba[(static_cast<std::size_t>(y) * gen.image.width + x) * 4 + 3] != 0) {
                    any = true;
                    break;
                }
            }
        }
        if (!any)
            throw RecipeError(sheet.recipe.generic_string() + ": sprite '" + s.name + "' is empty (check the drawing's viewBox)");
    }
    Bleed(gen.image, 2);

    const fs::path png = contentRoot / "Textures" / (sheet.name + ".png");
    fs::create_directories(png.parent_path());
    WritePng(png, gen.image);
    written.push_back("Textures/" + sheet.name + ".png");

    WriteText(contentRoot / "Textures" / (sheet.name + ".json"), AtlasText(sheet));
    written.push_back("Textures/" + sheet.name + ".json");
    return gen;
}

}  // namespace ArtTool
