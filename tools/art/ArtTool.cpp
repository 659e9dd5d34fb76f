#include "tools/art/ArtTool.h"

#include <cairo.h>
#include <librsvg/rsvg.h>
#include <stb_image_write.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "tools/art/Procedural.h"

namespace rollfire::art {
namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

std::string readText(const fs::path& path, const std::string& context) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw RecipeError(context + ": cannot open '" + path.generic_string() + "'");
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

Json readJson(const fs::path& path, const std::string& context) {
  const std::string text = readText(path, context);
  try {
    return Json::parse(text);
  } catch (const std::exception& e) {
    throw RecipeError(path.generic_string() + ": invalid JSON: " + e.what());
  }
}

struct Layer {
  std::string svg;        // path relative to the art root, or empty
  std::string generator;  // generator name, or empty
  Json vars = Json::object();
  Json params = Json::object();
  std::uint64_t seed = 1;
  double opacity = 1.0;
  bool hasBox = false;
  std::array<double, 4> box{};  // where in the sprite the layer is drawn (default: all of it)
};

struct Sprite {
  std::string name;
  std::array<int, 4> rect{};  // x, y, w, h in pixels from the top-left
  std::array<double, 2> pivot{0.5, 0.5};
  Json points = Json::object();
  std::string flip;  // "", "horizontal", "vertical"
  Json vars = Json::object();
  std::vector<Layer> layers;
  int frame = 0, frames = 1;
  bool allowEmpty = false;
};

struct Sheet {
  std::string name;  // e.g. "Characters/Player"
  fs::path recipe;
  int width = 0, height = 0;
  int pixelsPerUnit = 20;
  Json vars = Json::object();
  std::vector<Sprite> sprites;
};

template <std::size_t N>
std::array<double, N> numbers(const Json& j, const std::string& what, const std::string& context) {
  std::array<double, N> out{};
  if (!j.is_array() || j.size() != N) throw RecipeError(context + ": '" + what + "' must be an array of " + std::to_string(N) + " numbers");
  for (std::size_t i = 0; i < N; ++i) {
    if (!j[i].is_number()) throw RecipeError(context + ": '" + what + "' must hold numbers");
    out[i] = j[i].get<double>();
  }
  return out;
}

Layer parseLayer(const Json& j, const std::string& context) {
  Layer layer;
  if (j.contains("svg")) layer.svg = j["svg"].get<std::string>();
  if (j.contains("generator")) layer.generator = j["generator"].get<std::string>();
  if (layer.svg.empty() == layer.generator.empty()) throw RecipeError(context + ": a layer needs exactly one of 'svg' or 'generator'");
  if (j.contains("vars")) layer.vars = j["vars"];
  if (j.contains("params")) layer.params = j["params"];
  if (j.contains("seed")) layer.seed = j["seed"].get<std::uint64_t>();
  if (j.contains("opacity")) layer.opacity = j["opacity"].get<double>();
  if (j.contains("box")) {
    layer.box = numbers<4>(j["box"], "box", context);
    layer.hasBox = true;
  }
  return layer;
}

// Expands one recipe entry (possibly multi-frame) into sprites.
void parseSprites(const std::string& baseName, const Json& j, const std::string& context, std::vector<Sprite>& out) {
  const std::string ctx = context + ": sprite '" + baseName + "'";
  if (!j.is_object()) throw RecipeError(ctx + ": must be an object");
  if (!j.contains("rect")) throw RecipeError(ctx + ": missing 'rect'");
  const auto rect = numbers<4>(j["rect"], "rect", ctx);
  Sprite proto;
  proto.rect = {static_cast<int>(rect[0]), static_cast<int>(rect[1]), static_cast<int>(rect[2]), static_cast<int>(rect[3])};
  if (j.contains("pivot")) {
    const auto p = numbers<2>(j["pivot"], "pivot", ctx);
    proto.pivot = {p[0], p[1]};
  }
  if (j.contains("points")) proto.points = j["points"];
  if (j.contains("flip")) {
    proto.flip = j["flip"].get<std::string>();
    if (proto.flip != "horizontal" && proto.flip != "vertical") throw RecipeError(ctx + ": 'flip' must be \"horizontal\" or \"vertical\"");
  }
  if (j.contains("vars")) proto.vars = j["vars"];
  if (j.contains("allowEmpty")) proto.allowEmpty = j["allowEmpty"].get<bool>();
  if (j.contains("layers")) {
    for (const Json& l : j["layers"]) proto.layers.push_back(parseLayer(l, ctx));
  } else {
    proto.layers.push_back(parseLayer(j, ctx));
  }
  const int frames = j.contains("frames") ? j["frames"].get<int>() : 1;
  if (frames < 1) throw RecipeError(ctx + ": 'frames' must be at least 1");
  std::array<double, 2> step{static_cast<double>(proto.rect[2]), 0};
  if (j.contains("step")) step = numbers<2>(j["step"], "step", ctx);
  const int columns = j.contains("columns") ? j["columns"].get<int>() : frames;
  std::array<double, 2> rowStep{0, static_cast<double>(proto.rect[3])};
  if (j.contains("rowStep")) rowStep = numbers<2>(j["rowStep"], "rowStep", ctx);
  for (int i = 0; i < frames; ++i) {
    Sprite s = proto;
    s.name = frames > 1 ? baseName + std::to_string(i) : baseName;
    const int col = i % std::max(columns, 1), row = i / std::max(columns, 1);
    s.rect[0] += static_cast<int>(col * step[0] + row * rowStep[0]);
    s.rect[1] += static_cast<int>(col * step[1] + row * rowStep[1]);
    s.frame = i;
    s.frames = frames;
    out.push_back(std::move(s));
  }
}

Sheet loadSheet(const fs::path& artRoot, const fs::path& recipePath, const std::string& name) {
  const std::string ctx = recipePath.generic_string();
  Json recipe = readJson(recipePath, ctx);
  Sheet sheet;
  sheet.name = name;
  sheet.recipe = recipePath;
  Json spriteTable = Json::object();
  if (recipe.contains("layout")) {
    const fs::path layoutPath = artRoot / recipe["layout"].get<std::string>();
    Json layout = readJson(layoutPath, ctx);
    for (const char* key : {"width", "height", "pixelsPerUnit"}) {
      if (layout.contains(key) && !recipe.contains(key)) recipe[key] = layout[key];
    }
    if (layout.contains("sprites")) spriteTable = layout["sprites"];
    if (recipe.contains("overrides")) {
      for (auto& [spriteName, patch] : recipe["overrides"].items()) {
        if (!spriteTable.contains(spriteName)) throw RecipeError(ctx + ": override of unknown sprite '" + spriteName + "'");
        // Replacing the drawing replaces the layer keys wholesale.
        if (patch.contains("layers") || patch.contains("svg") || patch.contains("generator")) {
          spriteTable[spriteName].erase("layers");
          spriteTable[spriteName].erase("svg");
          spriteTable[spriteName].erase("generator");
        }
        for (auto& [k, v] : patch.items()) spriteTable[spriteName][k] = v;
      }
    }
  }
  if (recipe.contains("sprites")) {
    for (auto& [k, v] : recipe["sprites"].items()) {
      if (spriteTable.contains(k)) throw RecipeError(ctx + ": sprite '" + k + "' defined twice");
      spriteTable[k] = v;
    }
  }
  if (!recipe.contains("width") || !recipe.contains("height")) throw RecipeError(ctx + ": missing 'width' or 'height'");
  sheet.width = recipe["width"].get<int>();
  sheet.height = recipe["height"].get<int>();
  if (sheet.width <= 0 || sheet.height <= 0 || sheet.width > 8192 || sheet.height > 8192) throw RecipeError(ctx + ": sheet size out of range");
  if (recipe.contains("pixelsPerUnit")) sheet.pixelsPerUnit = recipe["pixelsPerUnit"].get<int>();
  if (recipe.contains("vars")) sheet.vars = recipe["vars"];
  for (auto& [k, v] : spriteTable.items()) parseSprites(k, v, ctx, sheet.sprites);
  if (sheet.sprites.empty()) throw RecipeError(ctx + ": no sprites");

  // Names unique, rects inside the sheet and not overlapping.
  for (std::size_t i = 0; i < sheet.sprites.size(); ++i) {
    const Sprite& a = sheet.sprites[i];
    const auto& r = a.rect;
    if (r[2] <= 0 || r[3] <= 0 || r[0] < 0 || r[1] < 0 || r[0] + r[2] > sheet.width || r[1] + r[3] > sheet.height) {
      throw RecipeError(ctx + ": sprite '" + a.name + "' rect [" + std::to_string(r[0]) + ", " + std::to_string(r[1]) + ", " +
                        std::to_string(r[2]) + ", " + std::to_string(r[3]) + "] lies outside the " + std::to_string(sheet.width) + "x" +
                        std::to_string(sheet.height) + " sheet");
    }
    for (std::size_t k = 0; k < i; ++k) {
      const Sprite& b = sheet.sprites[k];
      if (a.name == b.name) throw RecipeError(ctx + ": sprite name '" + a.name + "' used twice");
      const auto& q = b.rect;
      const bool overlap = r[0] < q[0] + q[2] && q[0] < r[0] + r[2] && r[1] < q[1] + q[3] && q[1] < r[1] + r[3];
      if (overlap) throw RecipeError(ctx + ": sprites '" + a.name + "' and '" + b.name + "' overlap");
    }
  }
  return sheet;
}

// Replaces {{name}} with values from the scopes (first match wins), repeatedly so that a value may
// itself use variables.
std::string substitute(std::string text, const std::vector<const Json*>& scopes, const std::string& context) {
  for (int depth = 0; depth < 6; ++depth) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    bool any = false;
    while (true) {
      const std::size_t open = text.find("{{", pos);
      if (open == std::string::npos) {
        out.append(text, pos, std::string::npos);
        break;
      }
      const std::size_t close = text.find("}}", open + 2);
      if (close == std::string::npos) throw RecipeError(context + ": unterminated '{{'");
      std::string key = text.substr(open + 2, close - open - 2);
      key.erase(0, key.find_first_not_of(' '));
      key.erase(key.find_last_not_of(' ') + 1);
      const Json* found = nullptr;
      for (const Json* scope : scopes) {
        if (scope->contains(key)) {
          found = &(*scope)[key];
          break;
        }
      }
      if (!found) throw RecipeError(context + ": unknown variable '{{" + key + "}}'");
      out.append(text, pos, open - pos);
      out += found->is_string() ? found->get<std::string>() : found->dump();
      pos = close + 2;
      any = true;
    }
    text = std::move(out);
    if (!any) return text;
  }
  throw RecipeError(context + ": variables nest too deeply");
}

struct GErrorDeleter {
  void operator()(GError* e) const { g_error_free(e); }
};

void renderSvg(cairo_t* cr, const fs::path& artRoot, const Layer& layer, const Sprite& sprite, const Sheet& sheet, const Json& palette) {
  Json frameVars = {{"frame", sprite.frame}, {"frames", sprite.frames}};
  const std::vector<const Json*> scopes{&layer.vars, &sprite.vars, &frameVars, &sheet.vars, &palette};
  const fs::path path = artRoot / substitute(layer.svg, scopes, sheet.recipe.generic_string() + ": sprite '" + sprite.name + "'");
  const std::string ctx = path.generic_string() + " (sprite '" + sprite.name + "' of " + sheet.name + ")";
  if (!fs::exists(path)) throw RecipeError(sheet.recipe.generic_string() + ": sprite '" + sprite.name + "': missing drawing '" + path.generic_string() + "'");
  const std::string text = substitute(readText(path, ctx), scopes, ctx);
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
  const RsvgRectangle viewport = layer.hasBox ? RsvgRectangle{layer.box[0], layer.box[1], layer.box[2], layer.box[3]}
                                              : RsvgRectangle{0, 0, static_cast<double>(sprite.rect[2]), static_cast<double>(sprite.rect[3])};
  raw = nullptr;
  cairo_push_group(cr);
  const gboolean ok = rsvg_handle_render_document(handle, cr, &viewport, &raw);
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, layer.opacity);
  error.reset(raw);
  g_object_unref(handle);
  if (!ok) throw RecipeError(ctx + ": cannot render: " + (error ? error->message : "unknown error"));
}

Image toImage(cairo_surface_t* surface) {
  cairo_surface_flush(surface);
  Image img;
  img.width = cairo_image_surface_get_width(surface);
  img.height = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  img.rgba.assign(static_cast<std::size_t>(img.width) * img.height * 4, 0);
  for (int y = 0; y < img.height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
    for (int x = 0; x < img.width; ++x) {
      const std::uint32_t p = row[x];
      const unsigned a = p >> 24;
      std::uint8_t* o = &img.rgba[(static_cast<std::size_t>(y) * img.width + x) * 4];
      if (a == 0) continue;
      const unsigned r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
      o[0] = static_cast<std::uint8_t>(std::min(255u, (r * 255 + a / 2) / a));
      o[1] = static_cast<std::uint8_t>(std::min(255u, (g * 255 + a / 2) / a));
      o[2] = static_cast<std::uint8_t>(std::min(255u, (b * 255 + a / 2) / a));
      o[3] = static_cast<std::uint8_t>(a);
    }
  }
  return img;
}

// Gives fully transparent pixels next to drawn ones the colour of their neighbours, so that
// bilinear filtering of straight-alpha textures shows no dark fringes.
void bleed(Image& img, int passes) {
  const int w = img.width, h = img.height;
  std::vector<std::uint8_t> known(static_cast<std::size_t>(w) * h);
  for (std::size_t i = 0; i < known.size(); ++i) known[i] = img.rgba[i * 4 + 3] != 0;
  for (int pass = 0; pass < passes; ++pass) {
    std::vector<std::uint8_t> next = known;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const std::size_t i = static_cast<std::size_t>(y) * w + x;
        if (known[i]) continue;
        unsigned sum[3] = {0, 0, 0}, n = 0;
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
            const std::size_t k = static_cast<std::size_t>(ny) * w + nx;
            if (!known[k]) continue;
            for (int c = 0; c < 3; ++c) sum[c] += img.rgba[k * 4 + c];
            ++n;
          }
        }
        if (n == 0) continue;
        for (int c = 0; c < 3; ++c) img.rgba[i * 4 + c] = static_cast<std::uint8_t>((sum[c] + n / 2) / n);
        next[i] = 1;
      }
    }
    known.swap(next);
  }
}

cairo_surface_t* toSurface(const Image& img) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, img.width, img.height);
  const int stride = cairo_image_surface_get_stride(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  for (int y = 0; y < img.height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
    for (int x = 0; x < img.width; ++x) {
      const std::uint8_t* p = &img.rgba[(static_cast<std::size_t>(y) * img.width + x) * 4];
      const unsigned a = p[3];
      const unsigned r = (p[0] * a + 127) / 255, g = (p[1] * a + 127) / 255, b = (p[2] * a + 127) / 255;
      row[x] = (a << 24) | (r << 16) | (g << 8) | b;
    }
  }
  cairo_surface_mark_dirty(s);
  return s;
}

void writeText(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  if (!out) throw std::runtime_error("cannot write '" + path.generic_string() + "'");
}

struct Generated {
  std::string name;
  Image image;
  std::size_t sprites = 0;
};

Generated renderSheet(const fs::path& artRoot, const Sheet& sheet, const Json& palette, const fs::path& contentRoot, std::vector<std::string>& written) {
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
            renderSvg(pc, artRoot, layer, s, sheet, palette);
          } else {
            GeneratorCall call{layer.generator, s.frame, s.frames, layer.seed, layer.params};
            cairo_push_group(pc);
            double gw = s.rect[2], gh = s.rect[3];
            if (layer.hasBox) {
              cairo_translate(pc, layer.box[0], layer.box[1]);
              gw = layer.box[2];
              gh = layer.box[3];
            }
            const bool known = runGenerator(pc, gw, gh, call);
            cairo_pop_group_to_source(pc);
            cairo_identity_matrix(pc);
            cairo_paint_with_alpha(pc, layer.opacity);
            if (!known) throw RecipeError(sheet.recipe.generic_string() + ": sprite '" + s.name + "': unknown generator '" + layer.generator + "' (known: " + generatorNames() + ")");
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
        cairo_translate(cr, s.rect[2], 0);
        cairo_scale(cr, -1, 1);
      } else if (s.flip == "vertical") {
        cairo_translate(cr, 0, s.rect[3]);
        cairo_scale(cr, 1, -1);
      }
      cairo_set_source_surface(cr, part, 0, 0);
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
  Generated gen{sheet.name, toImage(surface), sheet.sprites.size()};
  cairo_surface_destroy(surface);

  // Every named rectangle must show something.
  for (const Sprite& s : sheet.sprites) {
    if (s.allowEmpty) continue;
    bool any = false;
    for (int y = s.rect[1]; y < s.rect[1] + s.rect[3] && !any; ++y) {
      for (int x = s.rect[0]; x < s.rect[0] + s.rect[2]; ++x) {
        if (gen.image.rgba[(static_cast<std::size_t>(y) * gen.image.width + x) * 4 + 3] != 0) {
          any = true;
          break;
        }
      }
    }
    if (!any) throw RecipeError(sheet.recipe.generic_string() + ": sprite '" + s.name + "' is empty (check the drawing's viewBox)");
  }
  bleed(gen.image, 2);

  const fs::path png = contentRoot / "Textures" / (sheet.name + ".png");
  fs::create_directories(png.parent_path());
  writePng(png, gen.image);
  written.push_back("Textures/" + sheet.name + ".png");

  // The atlas, one sprite a line (readable and diff-friendly).
  Json head = Json::object();
  head["texture"] = fs::path(sheet.name).filename().generic_string() + ".png";
  head["width"] = sheet.width;
  head["height"] = sheet.height;
  head["pixelsPerUnit"] = sheet.pixelsPerUnit;
  std::string text = "{\n";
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
  writeText(contentRoot / "Textures" / (sheet.name + ".json"), text);
  written.push_back("Textures/" + sheet.name + ".json");
  return gen;
}

std::vector<std::pair<std::string, fs::path>> findRecipes(const fs::path& artRoot) {
  std::vector<std::pair<std::string, fs::path>> out;
  const fs::path dir = artRoot / "sheets";
  if (!fs::is_directory(dir)) throw RecipeError(dir.generic_string() + ": no sheet recipes folder");
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    fs::path rel = fs::relative(entry.path(), dir);
    rel.replace_extension();
    out.emplace_back(rel.generic_string(), entry.path());
  }
  std::sort(out.begin(), out.end());
  return out;
}

// One PNG with every generated texture and its name, on a checkerboard.
Image contactSheet(const std::vector<Generated>& sheets) {
  const int canvasW = 2100, margin = 30, label = 44, maxCellW = 1000, maxCellH = 620;
  struct Cell {
    const Generated* g;
    double scale;
    int x, y, w, h;
  };
  std::vector<Cell> cells;
  int x = margin, y = margin + 90, rowH = 0;
  for (const Generated& g : sheets) {
    // Large sheets shrink to fit a cell; small ones (the tracer strip) are shown twice as big.
    const double fit = std::min(static_cast<double>(maxCellW) / g.image.width, static_cast<double>(maxCellH) / g.image.height);
    const double s = std::max(g.image.width, g.image.height) <= 300 ? std::min(2.0, fit) : std::min(1.0, fit);
    const int w = std::max(static_cast<int>(std::lround(g.image.width * s)), 300);
    const int h = static_cast<int>(std::lround(g.image.height * s)) + label;
    if (x + w > canvasW - margin) {
      x = margin;
      y += rowH + margin;
      rowH = 0;
    }
    cells.push_back({&g, s, x, y, w, h});
    x += w + margin;
    rowH = std::max(rowH, h);
  }
  const int canvasH = y + rowH + margin;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, canvasW, canvasH);
  cairo_t* cr = cairo_create(surface);
  cairo_font_options_t* fo = cairo_font_options_create();
  cairo_font_options_set_antialias(fo, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(fo, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(fo, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr, fo);
  cairo_font_options_destroy(fo);
  cairo_set_source_rgb(cr, 0x1B / 255.0, 0x1F / 255.0, 0x27 / 255.0);
  cairo_paint(cr);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, 40);
  cairo_set_source_rgb(cr, 1, 0xD1 / 255.0, 0x66 / 255.0);
  cairo_move_to(cr, margin, margin + 44);
  cairo_show_text(cr, "Rollfire - generated textures");
  for (const Cell& c : cells) {
    const Image& img = c.g->image;
    const int iw = static_cast<int>(std::lround(img.width * c.scale)), ih = static_cast<int>(std::lround(img.height * c.scale));
    // label
    cairo_set_font_size(cr, 24);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_move_to(cr, c.x, c.y + 28);
    cairo_show_text(cr, c.g->name.c_str());
    cairo_set_font_size(cr, 18);
    cairo_set_source_rgb(cr, 0.6, 0.65, 0.72);
    const std::string info = "  " + std::to_string(img.width) + "x" + std::to_string(img.height) + ", " + std::to_string(c.g->sprites) + " sprites";
    cairo_show_text(cr, info.c_str());
    // checkerboard
    const int ty = c.y + label;
    for (int cy = 0; cy < ih; cy += 16) {
      for (int cx = 0; cx < iw; cx += 16) {
        const bool dark = ((cx / 16) + (cy / 16)) % 2 == 0;
        const double v = dark ? 0.30 : 0.36;
        cairo_set_source_rgb(cr, v, v, v + 0.02);
        cairo_rectangle(cr, c.x + cx, ty + cy, std::min(16, iw - cx), std::min(16, ih - cy));
        cairo_fill(cr);
      }
    }
    cairo_surface_t* src = toSurface(img);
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
  Image out = toImage(surface);
  cairo_surface_destroy(surface);
  return out;
}

}  // namespace

void writePng(const fs::path& path, const Image& image) {
  stbi_write_png_compression_level = 8;
  if (!stbi_write_png(path.string().c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
    throw std::runtime_error("cannot write '" + path.generic_string() + "'");
  }
}

std::vector<std::string> listOutputs(const fs::path& artRoot, bool withContactSheet) {
  std::vector<std::string> out;
  for (const auto& [name, path] : findRecipes(artRoot)) {
    out.push_back("Textures/" + name + ".png");
    out.push_back("Textures/" + name + ".json");
  }
  if (withContactSheet) out.push_back("Textures/ContactSheet.png");
  return out;
}

std::string spriteTables(const fs::path& artRoot) {
  std::string out;
  std::string firstCharacter;
  auto num = [](double v) { return Json(v).dump(); };
  for (const auto& [name, path] : findRecipes(artRoot)) {
    const bool character = name.rfind("Characters/", 0) == 0;
    if (character && !firstCharacter.empty()) continue;  // one table for the shared layout
    const Sheet sheet = loadSheet(artRoot, path, name);
    std::string title = name;
    if (character) {
      firstCharacter = name;
      title = "Characters/* (Archer, Charger, Minion, Player: one layout)";
    }
    out += "#### " + title + " (" + std::to_string(sheet.width) + "\u00d7" + std::to_string(sheet.height) + ")\n\n";
    out += "| sprite | rect [x, y, w, h] | pivot | points |\n|---|---|---|---|\n";
    for (const Sprite& s : sheet.sprites) {
      std::string points;
      for (auto& [k, v] : s.points.items()) points += (points.empty() ? "" : ", ") + k + " " + v.dump();
      out += "| " + s.name + " | [" + std::to_string(s.rect[0]) + ", " + std::to_string(s.rect[1]) + ", " + std::to_string(s.rect[2]) + ", " +
             std::to_string(s.rect[3]) + "] | [" + num(s.pivot[0]) + ", " + num(s.pivot[1]) + "] | " + points + " |\n";
    }
    out += "\n";
  }
  return out;
}

std::vector<std::string> generateAll(const Options& options) {
  const fs::path palettePath = options.artRoot / "palette.json";
  Json palette = Json::object();
  if (fs::exists(palettePath)) {
    Json p = readJson(palettePath, palettePath.generic_string());
    if (p.contains("vars")) palette = p["vars"];
  }
  std::vector<std::string> written;
  std::vector<Generated> generated;
  for (const auto& [name, path] : findRecipes(options.artRoot)) {
    const Sheet sheet = loadSheet(options.artRoot, path, name);
    generated.push_back(renderSheet(options.artRoot, sheet, palette, options.contentRoot, written));
    if (options.verbose) std::printf("art: %s (%zu sprites)\n", name.c_str(), sheet.sprites.size());
  }
  if (options.contactSheet) {
    const Image sheet = contactSheet(generated);
    writePng(options.contentRoot / "Textures" / "ContactSheet.png", sheet);
    written.push_back("Textures/ContactSheet.png");
  }
  return written;
}

}  // namespace rollfire::art
