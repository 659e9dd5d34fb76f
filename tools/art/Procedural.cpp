/*
 * Draws sprites in code with cairo: floor plates, blood splats, dust puffs, tracer strips and flat
 * fills. RunGenerator builds one Rng from the call, saves the cairo state, picks the drawing
 * function by name and restores the state afterwards. The functions that vary pull numbers from
 * that single Rng as they go, so adding, removing or moving a draw changes everything drawn after
 * it for the same seed. Colours travel as Rgb with components from 0 to 1, and colour text goes
 * through ParseColor, which throws on bad input.
 */
#include "tools/art/Procedural.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace ArtTool {
namespace {

constexpr double PI = std::numbers::pi;

struct Rgb {
    double r, g, b;
};

// Accepts the eight-digit form too, but drops its alpha; callers pass opacity to Set separately.
Rgb Hex(const std::string& text) {
    double r, g, b, a;
    ParseColor(text, r, g, b, a);
    return {r, g, b};
}

Rgb Mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
// The clamp matters for factors above 1: a channel that would pass 1 stops there while the others
// keep growing, so strong brightening can shift the hue.
Rgb Scale(Rgb c, double s) {
    return {std::clamp(c.r * s, 0.0, 1.0), std::clamp(c.g * s, 0.0, 1.0), std::clamp(c.b * s, 0.0, 1.0)};
}
void Set(cairo_t* cr, Rgb c, double a = 1.0) { cairo_set_source_rgba(cr, c.r, c.g, c.b, a); }

// The contains check must come first, because operator[] on a const JSON object must not be given
// a missing key. A value that is present but not a string makes get throw.
std::string Param(const GeneratorCall& call, const char* key, const char* fallback) {
    if (call.params.contains(key)) return call.params[key].get<std::string>();
    return fallback;
}
double ParamNumber(const GeneratorCall& call, const char* key, double fallback) {
    if (call.params.contains(key)) return call.params[key].get<double>();
    return fallback;
}

// ---- floor --------------------------------------------------------------------------------
// One floor tile: a low-contrast metal plate between the two floor tones, ±4 % value, a faint
// bevel (light top-left, dark seam bottom-right) and one of eight details chosen by the variant.
void FloorTile(cairo_t* cr, double w, double h, int variant, Rng& rng, const GeneratorCall& call) {
    const Rgb a = Hex(Param(call, "colorA", "#2B2F3A"));
    const Rgb b = Hex(Param(call, "colorB", "#343A46"));
    // The mix stays in the middle half between the tones, so neighbouring tiles differ only
    // slightly. With the default reds 43 and 52 (of 255) it lands between 45.25 and 49.75 before
    // the value change.
    const Rgb base = Scale(Mix(a, b, rng.Range(0.25, 0.75)), rng.Range(0.96, 1.04));
    Set(cr, base);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);

    // Fine grain: 2x2 flecks of ±2.5 % value.
    for (int y = 0; y < static_cast<int>(h); y += 2) {
        for (int x = 0; x < static_cast<int>(w); x += 2) {
            const double v = rng.Range(-1.0, 1.0);
            // About 45 % of the cells pass this test, and those change the base by roughly 1.4 to
            // 2.5 %, since 0.55 * 0.025 is 0.01375.
            if (std::abs(v) < 0.55) continue;
            Set(cr, Scale(base, 1.0 + v * 0.025));
            cairo_rectangle(cr, x, y, 2, 2);
            cairo_fill(cr);
        }
    }

    // All three are derived from base, so details and bevel follow the plate's random tone.
    const Rgb light = Scale(base, 1.12);
    const Rgb dark = Scale(base, 0.80);
    const Rgb seam = Scale(base, 0.70);
    auto line = [&](double x0, double y0, double x1, double y1, Rgb c, double width, double alpha = 1.0) {
        Set(cr, c, alpha);
        cairo_set_line_width(cr, width);
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x1, y1);
        cairo_stroke(cr);
    };

    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Variants from 8 up repeat the cycle. A negative one keeps its sign, so -3 stays -3 and lands
    // in default together with 7.
    switch (variant % 8) {
        case 0:  // plain plate
            break;
        case 1: {  // four bolts
            for (int i = 0; i < 4; ++i) {
                // The low bit of i picks left or right and i / 2 picks top or bottom, so i = 2 is
                // the bottom-left bolt. The larger dark disc sits lower right of the light one and
                // reads as its shadow.
                const double cx = (i % 2 == 0) ? 12 : w - 12;
                const double cy = (i / 2 == 0) ? 12 : h - 12;
                Set(cr, dark);
                cairo_arc(cr, cx + 0.8, cy + 0.8, 3.6, 0, 2 * PI);
                cairo_fill(cr);
                Set(cr, light);
                cairo_arc(cr, cx - 0.4, cy - 0.4, 2.6, 0, 2 * PI);
                cairo_fill(cr);
            }
            break;
        }
        case 2: {  // a crack
            double x = rng.Range(w * 0.2, w * 0.45), y = rng.Range(h * 0.15, h * 0.3);
            Set(cr, seam);
            cairo_set_line_width(cr, 1.6);
            cairo_move_to(cr, x, y);
            // Each step goes right and down, so the crack never doubles back. On a 100-pixel tile
            // the furthest start is about (45, 30) and the end can come near (105, 96);
            // FloorField's clip keeps that out of the next tile.
            for (int i = 0; i < 6; ++i) {
                x += rng.Range(2, 10);
                y += rng.Range(4, 11);
                cairo_line_to(cr, x, y);
            }
            cairo_stroke(cr);
            break;
        }
        case 3: {  // split into four plates
            line(w / 2, 4, w / 2, h - 4, seam, 2);
            line(4, h / 2, w - 4, h / 2, seam, 2);
            line(w / 2 + 2, 4, w / 2 + 2, h - 4, light, 1, 0.5);
            line(4, h / 2 + 2, w - 4, h / 2 + 2, light, 1, 0.5);
            break;
        }
        case 4: {  // vent grate
            const double gx = w * 0.28, gy = h * 0.3, gw = w * 0.44, gh = h * 0.4;
            Set(cr, Scale(base, 0.62));
            cairo_rectangle(cr, gx, gy, gw, gh);
            cairo_fill(cr);
            // The bound ends the slats short of the frame. For h = 100 the grate starts at 30 and
            // is 40 high, which gives slats at 35, 42, 49, 56 and 63.
            for (double yy = gy + 5; yy < gy + gh - 2; yy += 7) {
                line(gx + 4, yy, gx + gw - 4, yy, light, 2, 0.55);
            }
            Set(cr, light, 0.6);
            cairo_set_line_width(cr, 1);
            // Cairo centres a stroke on its path, so the half-pixel inset keeps the 1-pixel frame
            // inside the grate's rectangle.
            cairo_rectangle(cr, gx + 0.5, gy + 0.5, gw - 1, gh - 1);
            cairo_stroke(cr);
            break;
        }
        case 5: {  // a soft stain
            const double cx = rng.Range(w * 0.35, w * 0.65), cy = rng.Range(h * 0.35, h * 0.65);
            cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, w * 0.32);
            cairo_pattern_add_color_stop_rgba(p, 0, dark.r, dark.g, dark.b, 0.55);
            // Beyond its outer circle a radial pattern repeats the last stop. That stop has zero
            // alpha, so filling the whole tile leaves no visible rectangle.
            cairo_pattern_add_color_stop_rgba(p, 1, dark.r, dark.g, dark.b, 0.0);
            cairo_set_source(cr, p);
            cairo_rectangle(cr, 0, 0, w, h);
            cairo_fill(cr);
            // The context holds its own reference to the source, so this one can be released here.
            cairo_pattern_destroy(p);
            break;
        }
        case 6: {  // scratches
            for (int i = 0; i < 4; ++i) {
                const double x0 = rng.Range(10, w - 30), y0 = rng.Range(10, h - 20);
                line(x0, y0, x0 + rng.Range(12, 26), y0 + rng.Range(-6, 6), light, 1, 0.45);
            }
            break;
        }
        default: {  // pebbles
            for (int i = 0; i < 7; ++i) {
                const double cx = rng.Range(10, w - 10), cy = rng.Range(10, h - 10), r = rng.Range(1.2, 2.6);
                Set(cr, dark);
                cairo_arc(cr, cx + 0.7, cy + 0.7, r, 0, 2 * PI);
                cairo_fill(cr);
                Set(cr, light, 0.7);
                cairo_arc(cr, cx - 0.3, cy - 0.3, r * 0.7, 0, 2 * PI);
                cairo_fill(cr);
            }
            break;
        }
    }

    // Bevel: light along the top and left, a dark seam along the bottom and right.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    // A 2-pixel line centred at 1 covers exactly pixels 0 and 1. The seams come last and therefore
    // win in the top-right and bottom-left corners, where they cross the light lines.
    line(0, 1, w, 1, light, 2, 0.8);
    line(1, 0, 1, h, light, 2, 0.8);
    line(0, h - 1, w, h - 1, seam, 2);
    line(w - 1, 0, w - 1, h, seam, 2);
}

// A field of floor tiles (a background underlay).
void FloorField(cairo_t* cr, double w, double h, Rng& rng, const GeneratorCall& call) {
    // Must be above zero, since both loops advance by it. Tiles are not shrunk to fit: with w =
    // 250 and tile = 100 there are three columns, the last reaching to 300.
    const double tile = ParamNumber(call, "tile", 100);
    for (double y = 0; y < h; y += tile) {
        for (double x = 0; x < w; x += tile) {
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_rectangle(cr, 0, 0, tile, tile);
            cairo_clip(cr);
            // The tiles share one Rng, so each continues the sequence where the previous one
            // stopped and gets its own tone and grain.
            FloorTile(cr, tile, tile, rng.Pick(8), rng, call);
            cairo_restore(cr);
        }
    }
}

// ---- blood -------------------------------------------------------------------------------
void BloodSplat(cairo_t* cr, double w, double h, Rng& rng) {
    const Rgb tones[3] = {Hex("#8B1E1E"), Hex("#A4161A"), Hex("#6A040F")};
    // Picks one of the first two tones only; the third, darkest one is kept for the rim.
    const Rgb body = tones[rng.Pick(2)];
    const Rgb rim = tones[2];
    const double cx = w * 0.5 + rng.Range(-w * 0.05, w * 0.05), cy = h * 0.5 + rng.Range(-h * 0.05, h * 0.05);
    const double r0 = std::min(w, h) * rng.Range(0.17, 0.23);

    struct Blob {
        double x, y, r;
    };
    std::vector<Blob> blobs;
    const int lobes = 5 + rng.Pick(5);
    blobs.push_back({cx, cy, r0});
    for (int i = 0; i < lobes; ++i) {
        const double ang = rng.Range(0, 2 * PI), d = r0 * rng.Range(0.4, 1.0);
        // A lobe's centre lies at most r0 from the middle, inside the core disc, so lobes always
        // join the body. Drops start at 1.3 r0 with a radius of at most 0.28 r0, which keeps them
        // clear of the core.
        blobs.push_back({cx + std::cos(ang) * d, cy + std::sin(ang) * d, r0 * rng.Range(0.45, 0.8)});
    }
    const int drops = 5 + rng.Pick(8);
    for (int i = 0; i < drops; ++i) {
        const double ang = rng.Range(0, 2 * PI), d = r0 * rng.Range(1.3, 2.2);
        const double r = r0 * rng.Range(0.1, 0.28);
        blobs.push_back({cx + std::cos(ang) * d, cy + std::sin(ang) * d, r});
        // a thin trail linking the drop to the splat
        if (rng.Unit() < 0.5) {
            // Three dots at 0.8, 0.6 and 0.4 of the drop's distance, with 0.75, 0.6 and 0.45 of
            // its radius, so the trail thins towards the splat.
            for (int k = 1; k < 4; ++k) {
                const double dd = d * (1.0 - k * 0.2);
                blobs.push_back({cx + std::cos(ang) * dd, cy + std::sin(ang) * dd, r * (0.9 - k * 0.15)});
            }
        }
    }
    // Fit the whole splat (and its rim) inside the rect, keeping its shape.
    double extent = 1.0;
    for (const Blob& b : blobs) extent = std::max({extent, std::abs(b.x - cx) + b.r, std::abs(b.y - cy) + b.r});
    // Shrinks but never enlarges. In a 128-pixel square an extent of 80 gives (64 - 3) / 80, about
    // 0.76. The 3 spare pixels hold the rim, which reaches 1.2 + 0.6 = 1.8 beyond the body.
    const double fit = std::min(1.0, (std::min(w, h) * 0.5 - 3.0) / extent);
    for (Blob& b : blobs) {
        b.x = w * 0.5 + (b.x - cx) * fit;
        b.y = h * 0.5 + (b.y - cy) * fit;
        b.r *= fit;
    }
    auto path = [&](double grow, double dx, double dy) {
        for (const Blob& b : blobs) {
            const double r = b.r + grow;
            if (r <= 0) continue;
            // Without a new sub-path cairo would draw a straight line from the end of one circle
            // to the start of the next.
            cairo_new_sub_path(cr);
            cairo_arc(cr, b.x + dx, b.y + dy, r, 0, 2 * PI);
        }
    };
    // The circles overlap and all run the same way, so the winding rule merges them into one
    // shape; the even-odd rule would punch holes where two of them cross.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    Set(cr, rim);
    // Grown by 1.2 and shifted by 0.6, the rim shows 1.8 pixels at the right and bottom but 0.6 at
    // the left and top once the body covers it.
    path(1.2, 0.6, 0.6);
    cairo_fill(cr);
    Set(cr, body);
    path(0, 0, 0);
    cairo_fill(cr);
    // Wet gloss towards the top-left.
    Set(cr, Scale(body, 1.45), 0.45);
    const double gx = w * 0.5 - r0 * fit * 0.35, gy = h * 0.5 - r0 * fit * 0.35;
    cairo_arc(cr, gx, gy, r0 * fit * 0.32, 0, 2 * PI);
    cairo_fill(cr);
    Set(cr, Hex("#FFFFFF"), 0.25);
    cairo_arc(cr, gx - r0 * fit * 0.1, gy - r0 * fit * 0.1, r0 * fit * 0.12, 0, 2 * PI);
    cairo_fill(cr);
}

// ---- dirt puff -----------------------------------------------------------------------------
void DirtPuff(cairo_t* cr, double w, double h, int frame, int frames, Rng& rng) {
    // Runs from 0 in the first frame to 1 in the last; a single frame counts as the start, which
    // also avoids dividing by zero.
    const double t = frames > 1 ? static_cast<double>(frame) / (frames - 1) : 0.0;
    const Rgb dust = Hex("#A89A84");
    const Rgb shade = Hex("#6E6456");
    const double cx = w * 0.5, cy = h * 0.5;
    // The square root makes the cloud burst out and then slow down: at t = 0.25 it has already
    // covered half of its spread, 0.21 of the way from 0.10 to 0.32.
    const double spread = std::min(w, h) * (0.10 + 0.22 * std::sqrt(t));
    const double radius = std::min(w, h) * (0.16 + 0.12 * t);
    // Starts at 1.02, which cairo clamps to 1, and ends at 0.10, so the last frame is faint but
    // not empty.
    const double alpha = 0.92 * std::pow(1.0 - t, 1.3) + 0.10;
    // The same cloud layout in every frame (seed fixed per sprite), drifting outwards with time.
    for (int i = 0; i < 7; ++i) {
        // Three draws per puff, none depending on the frame. That keeps the sequence aligned
        // between frames, so only spread, radius and alpha change.
        const double ang = i * (2 * PI / 7) + rng.Range(-0.3, 0.3);
        const double d = spread * rng.Range(0.6, 1.0);
        const double r = radius * rng.Range(0.7, 1.05);
        const double x = cx + std::cos(ang) * d, y = cy + std::sin(ang) * d;
        // shaded lower-right, lit upper-left
        cairo_pattern_t* p = cairo_pattern_create_radial(x - r * 0.3, y - r * 0.3, r * 0.1, x, y, r);
        const Rgb lit = Mix(dust, Hex("#FFFFFF"), 0.15);
        cairo_pattern_add_color_stop_rgba(p, 0, lit.r, lit.g, lit.b, alpha);
        cairo_pattern_add_color_stop_rgba(p, 0.6, dust.r, dust.g, dust.b, alpha * 0.8);
        cairo_pattern_add_color_stop_rgba(p, 1, shade.r, shade.g, shade.b, 0.0);
        cairo_set_source(cr, p);
        cairo_arc(cr, x, y, r, 0, 2 * PI);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }
}

// ---- tracer ------------------------------------------------------------------------------
// One 16-pixel column of the tracer strip: a hot white core inside a yellow glow. The strip is
// tiled along v by the material (texture scale y = length / 256), so the pattern along y is
// seamless (whole periods only). Later frames are thinner and fainter.
void Tracer(cairo_t* cr, double w, double h, int frame, int frames) {
    const double f = frames > 1 ? static_cast<double>(frame) / (frames - 1) : 0.0;
    const Rgb core = Hex("#FFFBE6");
    const Rgb glow = Hex("#FFD60A");
    const Rgb edge = Hex("#FF9F1C");
    const double strength = 1.0 - 0.7 * f;
    // For w = 16 the half width goes from 1.92 to 0.96 pixels, so the solid core is four columns
    // wide in the first frame and two in the last.
    const double coreHalf = (w * 0.5) * (0.24 - 0.12 * f);
    for (int y = 0; y < static_cast<int>(h); ++y) {
        const double v = (y + 0.5) / h;
        const double pulse = 0.85 + 0.15 * std::cos(v * 2 * PI * 4);  // four whole periods: seamless
        for (int x = 0; x < static_cast<int>(w); ++x) {
            const double u = std::abs((x + 0.5) - w * 0.5) / (w * 0.5);  // 0 centre .. 1 edge
            const double d = u * (w * 0.5);
            double a;
            Rgb c;
            if (d <= coreHalf) {
                c = core;
                a = 1.0;
            } else {
                // Falls from 1 at the core's edge to 0 at the strip's edge. For w = 16 in the
                // first frame, a pixel 4.5 from the centre gets g of about 0.58 and, before
                // strength and pulse, an alpha of about 0.39.
                const double g = std::clamp(1.0 - (d - coreHalf) / (w * 0.5 - coreHalf), 0.0, 1.0);
                c = Mix(edge, glow, g);
                c = Mix(c, core, g * g * 0.5);
                a = std::pow(g, 1.6) * 0.95;
            }
            a *= strength * pulse;
            // An alpha this low is about half an 8-bit step, so the fill is skipped.
            if (a <= 0.002) continue;
            Set(cr, c, a);
            cairo_rectangle(cr, x, y, 1, 1);
            cairo_fill(cr);
        }
    }
}

}  // namespace

// The length is checked first, so the substrings below stay in range. "#FF800040" gives 1, 0.502,
// 0 and 0.251. Components are written one by one, so a throw can leave earlier ones already
// changed.
void ParseColor(const std::string& text, double& r, double& g, double& b, double& a) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') throw std::invalid_argument("bad colour '" + text + "'");
    auto byte = [&](std::size_t i) {
        const std::string part = text.substr(i, 2);
        std::size_t used = 0;
        const int v = std::stoi(part, &used, 16);
        // stoi stops quietly at the first character that is not a digit, so "1G" would pass as 1
        // without this check. With no digit at all stoi throws invalid_argument itself.
        if (used != 2) throw std::invalid_argument("bad colour '" + text + "'");
        return v / 255.0;
    };
    r = byte(1);
    g = byte(3);
    b = byte(5);
    a = text.size() == 9 ? byte(7) : 1.0;
}

// Written by hand, so a generator added to or removed from RunGenerator has to be changed here
// too.
const char* GeneratorNames() { return "floorTile, floorField, bloodSplat, dirtPuff, tracer, solid"; }

bool RunGenerator(cairo_t* cr, double w, double h, const GeneratorCall& call) {
    // The factor keeps seeds and frames apart: seed 1 with frame 5 gives 1000008, seed 2 with
    // frame 0 gives 2000006. dirtPuff leaves the frame out because its frames must share one cloud
    // layout.
    Rng rng(call.seed * 1000003ull + static_cast<std::uint64_t>(call.name == "dirtPuff" ? 0 : call.frame));
    cairo_save(cr);
    bool known = true;
    if (call.name == "floorTile") {
        // The frame number doubles as the variant, so frame 2 with an offset of 3 draws variant 5,
        // the stain.
        FloorTile(cr, w, h, call.frame + static_cast<int>(ParamNumber(call, "variantOffset", 0)), rng, call);
    } else if (call.name == "floorField") {
        FloorField(cr, w, h, rng, call);
    } else if (call.name == "bloodSplat") {
        BloodSplat(cr, w, h, rng);
    } else if (call.name == "dirtPuff") {
        DirtPuff(cr, w, h, call.frame, call.frames, rng);
    } else if (call.name == "tracer") {
        Tracer(cr, w, h, call.frame, call.frames);
    } else if (call.name == "solid") {
        double r, g, b, a;
        ParseColor(Param(call, "color", "#FFFFFF"), r, g, b, a);
        cairo_set_source_rgba(cr, r, g, b, a);
        cairo_rectangle(cr, 0, 0, w, h);
        cairo_fill(cr);
    } else {
        // An unknown name draws nothing but still reaches the restore, so the save above stays
        // balanced.
        known = false;
    }
    cairo_restore(cr);
    return known;
}

}  // namespace ArtTool
