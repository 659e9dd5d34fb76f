/*
 * Draws the generated sheets into one overview image in two passes. The first scales each sheet
 * and places it in rows from left to right, which settles the canvas height; the second paints
 * label, checkerboard and picture at the stored positions using cairo.
 */
#include "tools/art/ContactSheet.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "tools/art/Raster.h"

namespace ArtTool {

namespace {
// Layout of the contact sheet, in pixels (CHECKER: the squares behind transparent pixels).
constexpr int CANVAS_WIDTH = 2100;
constexpr int MARGIN = 30;
constexpr int LABEL_HEIGHT = 44;
constexpr int MAX_CELL_WIDTH = 1000;
constexpr int MAX_CELL_HEIGHT = 620;
constexpr int CHECKER = 16;
}  // namespace

// One PNG with every generated texture and its name, on a checkerboard.
Image DrawContactSheet(const std::vector<GeneratedSheet>& sheets) {
    // A cell points into the caller's vector, which outlives it. Its w and h are the space
    // reserved, label included, so the picture itself can be smaller.
    struct Cell {
        const GeneratedSheet* g;
        double scale;
        int x, y, w, h;
    };
    std::vector<Cell> cells;
    // The extra 90 pixels keep the first row clear of the title.
    int x = MARGIN, y = MARGIN + 90, rowH = 0;
    for (const GeneratedSheet& g : sheets) {
        // Large sheets shrink to fit a cell; small ones (the tracer strip) are shown twice as big.
        const double fit =
            std::min(static_cast<double>(MAX_CELL_WIDTH) / g.image.width, static_cast<double>(MAX_CELL_HEIGHT) / g.image.height);
        // A 256x32 strip has fit 3.9, so it is drawn at 2 as 512x64. A 2048x2048 sheet has fit
        // 0.303 and comes out at 620x620.
        const double s = std::max(g.image.width, g.image.height) <= 300 ? std::min(2.0, fit) : std::min(1.0, fit);
        const int w = std::max(static_cast<int>(std::lround(g.image.width * s)), 300);
        const int h = static_cast<int>(std::lround(g.image.height * s)) + LABEL_HEIGHT;
        // Cells must end by x = 2070. Two of width 1000 start at 30 and 1060 and fit; a third
        // would start at 2090 and wraps. No image is wider than 1000, so a wrapped cell has room.
        if (x + w > CANVAS_WIDTH - MARGIN) {
            x = MARGIN;
            y += rowH + MARGIN;
            rowH = 0;
        }
        cells.push_back({&g, s, x, y, w, h});
        x += w + MARGIN;
        rowH = std::max(rowH, h);
    }
    // Here y is the top of the last row and rowH its tallest cell. With no sheets the canvas is
    // 150 high and shows just the title.
    const int canvasH = y + rowH + MARGIN;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, CANVAS_WIDTH, canvasH);
    cairo_t* cr = cairo_create(surface);
    cairo_font_options_t* fo = cairo_font_options_create();
    cairo_font_options_set_antialias(fo, CAIRO_ANTIALIAS_GRAY);
    // Hinting is off so that glyph shapes and advances are not snapped to the pixel grid.
    cairo_font_options_set_hint_style(fo, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(fo, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, fo);
    cairo_font_options_destroy(fo);
    cairo_set_source_rgb(cr, 0x1B / 255.0, 0x1F / 255.0, 0x27 / 255.0);
    cairo_paint(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 40);
    cairo_set_source_rgb(cr, 1, 0xD1 / 255.0, 0x66 / 255.0);
    cairo_move_to(cr, MARGIN, MARGIN + 44);
    cairo_show_text(cr, "Rollfire - generated textures");
    for (const Cell& c : cells) {
        const Image& img = c.g->image;
        // Computed again from the image, because c.w may be padded to 300 and c.h includes the
        // label.
        const int iw = static_cast<int>(std::lround(img.width * c.scale)),
                  ih = static_cast<int>(std::lround(img.height * c.scale));
        // the label
        cairo_set_font_size(cr, 24);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_move_to(cr, c.x, c.y + 28);
        cairo_show_text(cr, c.g->name.c_str());
        cairo_set_font_size(cr, 18);
        cairo_set_source_rgb(cr, 0.6, 0.65, 0.72);
        const std::string info = "  " + std::to_string(img.width) + "x" + std::to_string(img.height) + ", " +
                                 std::to_string(c.g->sprites) + " sprites";
        // No move_to is needed: showing the name left the current point at its end, and this text
        // continues from there.
        cairo_show_text(cr, info.c_str());
        // checkerboard
        const int ty = c.y + LABEL_HEIGHT;
        for (int cy = 0; cy < ih; cy += CHECKER) {
            for (int cx = 0; cx < iw; cx += CHECKER) {
                const bool dark = ((cx / CHECKER) + (cy / CHECKER)) % 2 == 0;
                const double v = dark ? 0.30 : 0.36;
                cairo_set_source_rgb(cr, v, v, v + 0.02);
                // Squares at the right and bottom edges are clipped to the picture. At iw = 40 the
                // columns start at 0, 16 and 32, and the last is 8 wide.
                cairo_rectangle(cr, c.x + cx, ty + cy, std::min(CHECKER, iw - cx), std::min(CHECKER, ih - cy));
                cairo_fill(cr);
            }
        }
        cairo_surface_t* src = ToSurface(img);
        // Save and restore confine the translation and scale to this picture; otherwise they would
        // add up and displace the following cells.
        cairo_save(cr);
        cairo_translate(cr, c.x, ty);
        cairo_scale(cr, c.scale, c.scale);
        cairo_set_source_surface(cr, src, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_rectangle(cr, 0, 0, img.width, img.height);
        cairo_fill(cr);
        cairo_restore(cr);
        cairo_surface_destroy(src);
    }
    cairo_destroy(cr);
    // The surface is still held by its own reference after the context is gone, and must stay
    // alive until its pixels are in the returned image.
    Image out = ToImage(surface);
    cairo_surface_destroy(surface);
    return out;
}

}  // namespace ArtTool
