// Tests of the generated art (Textures/ in the content root) and of the art tool itself.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tools/art/ArtTool.h"

// Fontconfig (reached through librsvg/pango and cairo's text) keeps its caches until exit; tell
// LeakSanitizer (the sanitizer presets) that those are not our leaks.
extern "C" __attribute__((used, visibility("default"))) const char* __lsan_default_suppressions() {
  // LeakSanitizer finds this hook by its exact C name, so it must not be renamed or mangled.
  // Nothing here calls it, hence `used` and the default visibility. Each line is one pattern,
  // matched against the stack of a leak.
  return "leak:libfontconfig.so\nleak:libpango\nleak:libharfbuzz.so\n";
}

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The built side: generated textures and atlases. The fallback is relative to the working
// directory.
fs::path ContentRoot() {
  const char* env = std::getenv("ROLLFIRE_CONTENT");
  return env ? fs::path(env) : fs::path("content");
}

// The input side: drawings, sheets and the character layout that the art tool reads.
fs::path ArtRoot() {
  const char* env = std::getenv("ROLLFIRE_SOURCE");
  return (env ? fs::path(env) : fs::path(".")) / "content" / "art";
}

// Binary mode keeps the bytes exact for the comparisons between runs. A file that cannot be opened
// gives an empty string instead of an error, so a caller that needs the file has to check for
// that.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A missing file reaches the parser as empty text, so it throws just as malformed JSON does, and
// the test fails.
json ReadJson(const fs::path& p) { return json::parse(ReadFile(p)); }

// Rows follow each other without padding, four bytes per pixel with alpha last. In an image 32
// wide, Alpha(1, 2) reads byte (2 * 32 + 1) * 4 + 3 = 263. Coordinates are not checked, so callers
// must stay inside w and h.
struct Png {
  int w = 0, h = 0;
  std::vector<unsigned char> rgba;
  unsigned char Alpha(int x, int y) const { return rgba[(static_cast<std::size_t>(y) * w + x) * 4 + 3]; }
};

// The final 4 asks for RGBA whatever the file holds; n receives the file's own channel count and
// is not used. If loading fails, rgba stays empty, so check the size before reading pixels.
Png LoadPng(const fs::path& p) {
  Png png;
  int n = 0;
  unsigned char* data = stbi_load(p.string().c_str(), &png.w, &png.h, &n, 4);
  if (data) {
    png.rgba.assign(data, data + static_cast<std::size_t>(png.w) * png.h * 4);
    stbi_image_free(data);
  }
  return png;
}

// Every texture with its documented size (docs/content.md).
const std::map<std::string, std::pair<int, int>>& DocumentedTextures() {
  // Keys are paths below Textures without an extension, because each name stands for both a .png
  // and a .json file.
  static const std::map<std::string, std::pair<int, int>> t = {
      {"Characters/Player", {1024, 512}}, {"Characters/Minion", {1024, 512}}, {"Characters/Archer", {1024, 512}},
      {"Characters/Charger", {1024, 512}}, {"Level", {1024, 512}}, {"Boss", {1024, 512}}, {"Effects", {512, 512}},
      {"Tracer", {64, 256}}, {"UI", {2048, 1024}}, {"Controls", {1024, 512}}, {"Title", {1024, 320}},
      {"MenuBackground", {1920, 1080}}, {"LevelBackground", {1024, 1024}},
  };
  return t;
}

// Numbering starts at 0: "Floor" with 8 gives Floor0 to Floor7.
std::vector<std::string> WithFrames(const std::string& base, int n) {
  std::vector<std::string> v;
  for (int i = 0; i < n; ++i) v.push_back(base + std::to_string(i));
  return v;
}

// Sprite names the game and the animation data rely on.
std::map<std::string, std::vector<std::string>> RequiredSprites() {
  // Only a minimum: an atlas may hold more names than these. The keys follow the same form as
  // DocumentedTextures.
  std::map<std::string, std::vector<std::string>> r;
  const std::vector<std::string> character = {"HeadDown", "HeadUp", "HeadLeft", "HeadRight", "BodyDown", "BodyUp", "BodyLeft", "BodyRight",
                                              "Hand", "Foot", "Pistol", "PistolInvertH", "Shotgun", "ShotgunInvertH", "Rifle",
                                              "RifleInvertH", "MuzzleFlash", "Sword", "SwordInvertH", "Shield",
                                              "ShieldSide", "ShieldSideInvertH"};
  for (const char* c : {"Player", "Minion", "Archer", "Charger"}) r[std::string("Characters/") + c] = character;
  auto level = WithFrames("Floor", 8);
  for (const char* n : {"WallTop", "WallSide", "DoorLeft", "DoorRight", "KeyHoleRed", "KeyHoleGreen", "KeyHoleBlue", "KeyRed", "KeyGreen",
                        "KeyBlue", "PickupHealth", "PickupShotgun", "PickupRifle", "GoalStar", "TransformerWorking",
                        "TransformerDestroyed", "PowerLine", "PowerLineNode", "PropCrate", "PropBarrel", "PropPlant", "PropConsole"}) {
    level.push_back(n);
  }
  r["Level"] = level;
  r["Boss"] = {"TurretBase",      "TurretBaseDestroyed", "TurretGun",   "TurretGunAiming", "TurretGunShooting",
               "TurretGunDestroyed", "ShieldField",        "ShieldEmitter"};
  auto effects = WithFrames("Blood", 8);
  for (const auto& d : WithFrames("Dirt", 9)) effects.push_back(d);
  for (const char* n : {"Shell", "Footprint", "MuzzleFlashQuad", "AimLine", "AimLineYellow", "AimLineRed", "Shuriken", "FlyingBody",
                        "FlyingBodyArcher", "FlyingBodyCharger", "ImpactPuff", "WhiteSquare", "Circle"}) {
    effects.push_back(n);
  }
  r["Effects"] = effects;
  r["Tracer"] = WithFrames("Tracer", 4);
  std::vector<std::string> ui = {"WeaponIconPistol", "WeaponIconShotgun", "WeaponIconRifle", "KeyIconRed", "KeyIconGreen", "KeyIconBlue",
                                 "JoystickBase", "JoystickKnob", "LoadingBarFrame", "LoadingBarFill", "ButtonRoll"};
  for (const char* b : {"Play", "Website", "Continue", "Pause", "Resume", "Restart"}) {
    // Six buttons with three looks each give 18 names, such as ButtonPlayHover and
    // ButtonPlayPressed.
    for (const char* look : {"", "Hover", "Pressed"}) ui.push_back(std::string("Button") + b + look);
  }
  r["UI"] = ui;
  r["Controls"] = {"ControlsMove", "ControlsAim", "ControlsFire", "ControlsRoll", "ControlsSwitchWeapon", "ControlsReload", "ControlsPause"};
  r["Title"] = {"Title"};
  r["MenuBackground"] = {"MenuBackground"};
  r["LevelBackground"] = {"LevelBackground"};
  return r;
}

// Keys are relative to the root and use forward slashes, so trees under different roots can be
// compared key by key. Only regular files count; an empty directory leaves no trace in the result.
std::map<std::string, std::string> ReadTree(const fs::path& root) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    if (e.is_regular_file()) files[fs::relative(e.path(), root).generic_string()] = ReadFile(e.path());
  }
  return files;
}

// The process id keeps test processes that run at the same time apart. Whatever an earlier process
// left under the same name is removed first, so the directory starts empty. The caller deletes it
// afterwards.
fs::path TempDir(const std::string& name) {
  const fs::path p = fs::temp_directory_path() / ("rollfire_art_test_" + name + "_" + std::to_string(::getpid()));
  fs::remove_all(p);
  fs::create_directories(p);
  return p;
}

}  // namespace

TEST(ContentArt, EveryTextureExistsWithItsDocumentedSize) {
  for (const auto& [name, size] : DocumentedTextures()) {
    SCOPED_TRACE(name);
    const fs::path png = ContentRoot() / "Textures" / (name + ".png");
    // ASSERT ends the whole test at the first missing image, since the size and atlas checks below
    // need the file.
    ASSERT_TRUE(fs::exists(png)) << png;
    const Png img = LoadPng(png);
    EXPECT_EQ(img.w, size.first);
    EXPECT_EQ(img.h, size.second);
    const json atlas = ReadJson(ContentRoot() / "Textures" / (name + ".json"));
    // The atlas names its image without the folder: for Characters/Player the entry is just
    // Player.png.
    EXPECT_EQ(atlas["texture"], fs::path(name).filename().string() + ".png");
    EXPECT_EQ(atlas["width"], size.first);
    EXPECT_EQ(atlas["height"], size.second);
    // Backdrops are seen from far away and span a whole level: fewer pixels per unit.
    EXPECT_EQ(atlas["pixelsPerUnit"], name == "LevelBackground" ? 4 : 20);
  }
  EXPECT_TRUE(fs::exists(ContentRoot() / "Textures" / "ContactSheet.png"));
}

TEST(ContentArt, EveryNamedRectShowsADrawing) {
  for (const auto& [name, size] : DocumentedTextures()) {
    const Png img = LoadPng(ContentRoot() / "Textures" / (name + ".png"));
    // Guards the pixel reads below: an image that failed to load has no bytes for Alpha to index.
    ASSERT_EQ(img.w, size.first) << name;
    const json atlas = ReadJson(ContentRoot() / "Textures" / (name + ".json"));
    ASSERT_FALSE(atlas["sprites"].empty()) << name;
    for (const auto& [sprite, entry] : atlas["sprites"].items()) {
      SCOPED_TRACE(name + ":" + sprite);
      // A rect is x, y, width and height in pixels, with y counted from the image's first row. The
      // four ASSERTs keep the scan below inside the buffer.
      const int x = entry["rect"][0], y = entry["rect"][1], w = entry["rect"][2], h = entry["rect"][3];
      ASSERT_GE(x, 0);
      ASSERT_GE(y, 0);
      ASSERT_LE(x + w, img.w);
      ASSERT_LE(y + h, img.h);
      // The pivot is a fraction of the rect, not pixels, so both parts lie between 0 and 1.
      const double px = entry["pivot"][0], py = entry["pivot"][1];
      EXPECT_TRUE(px >= 0 && px <= 1 && py >= 0 && py <= 1);
      // Any alpha above 0 counts as drawn. More than a tenth of the rect is needed, with the
      // division rounded down: a 16 by 16 rect has 256 pixels, 256 / 10 is 25, so 26 drawn pixels
      // are enough.
      int drawn = 0;
      for (int yy = y; yy < y + h; ++yy) {
        for (int xx = x; xx < x + w; ++xx) drawn += img.Alpha(xx, yy) > 0 ? 1 : 0;
      }
      // A drawing covers a good part of its rect, except the flash quad, which is drawn small in
      // its middle on purpose (its own test below).
      if (name + "#" + sprite != "Effects#MuzzleFlashQuad") {
        EXPECT_GT(drawn, w * h / 10) << "rect mostly empty";
      }
    }
  }
}

// The flash quad is 40 world units wide, four tiles: a star filling it hid the shooter on every
// shot. The visible flash (alpha above a faint glow) must stay within the middle quarter of the
// quad's width, about a character wide, and be bright at its centre.
TEST(ContentArt, MuzzleFlashQuadIsSmallInTheMiddleOfItsQuad) {
  const Png img = LoadPng(ContentRoot() / "Textures" / "Effects.png");
  const json atlas = ReadJson(ContentRoot() / "Textures" / "Effects.json");
  const json& r = atlas["sprites"]["MuzzleFlashQuad"]["rect"];
  const int x = r[0], y = r[1], w = r[2], h = r[3];
  // The bounds start inside out, so the first visible pixel sets all four. If there is none, maxX
  // stays -1, which the ASSERT after the loops catches.
  int minX = w, maxX = -1, minY = h, maxY = -1;
  for (int yy = 0; yy < h; ++yy) {
    for (int xx = 0; xx < w; ++xx) {
      // Alpha below 128, about half opaque, is taken as glow and does not widen the bounds.
      if (img.Alpha(x + xx, y + yy) < 128) continue;
      minX = std::min(minX, xx), maxX = std::max(maxX, xx);
      minY = std::min(minY, yy), maxY = std::max(maxY, yy);
    }
  }
  ASSERT_GE(maxX, 0) << "no visible flash";
  // Both bounds are inclusive, hence the + 1. For a quad 64 wide, columns 24 to 39 make 16, just
  // the allowed quarter, and their middle 31.5 lies within 2 of 32.
  EXPECT_LE(maxX - minX + 1, w / 4);
  EXPECT_LE(maxY - minY + 1, h / 4);
  EXPECT_NEAR((minX + maxX) / 2.0, w / 2.0, 2.0);
  EXPECT_NEAR((minY + maxY) / 2.0, h / 2.0, 2.0);
  EXPECT_EQ(img.Alpha(x + w / 2, y + h / 2), 255);
}

TEST(ContentArt, RequiredSpriteNamesArePresent) {
  for (const auto& [name, sprites] : RequiredSprites()) {
    const json atlas = ReadJson(ContentRoot() / "Textures" / (name + ".json"));
    // EXPECT keeps going, so one run lists all the missing names of all the sheets.
    for (const std::string& s : sprites) EXPECT_TRUE(atlas["sprites"].contains(s)) << name << " lacks " << s;
  }
}

TEST(ContentArt, CharacterSheetsShareTheCommittedLayout) {
  // The animation compiler's tests load this same layout, so a sheet that placed a sprite
  // elsewhere would show the wrong pixels for animations built from it.
  const json layout = ReadJson(ArtRoot() / "characters" / "layout.json");
  EXPECT_EQ(layout["width"], 1024);
  EXPECT_EQ(layout["height"], 512);
  for (const char* c : {"Player", "Minion", "Archer", "Charger"}) {
    SCOPED_TRACE(c);
    const json atlas = ReadJson(ContentRoot() / "Textures" / "Characters" / (std::string(c) + ".json"));
    // Equal counts, together with each layout name being found below, mean that the two sets of
    // names are the same: an extra sprite in a sheet fails too.
    ASSERT_EQ(atlas["sprites"].size(), layout["sprites"].size());
    for (const auto& [name, entry] : layout["sprites"].items()) {
      ASSERT_TRUE(atlas["sprites"].contains(name)) << name;
      EXPECT_EQ(atlas["sprites"][name]["rect"], entry["rect"]) << name;
      EXPECT_EQ(atlas["sprites"][name]["pivot"], entry["pivot"]) << name;
    }
  }
  // The four characters are told apart: their heads differ.
  const Png a = LoadPng(ContentRoot() / "Textures" / "Characters" / "Player.png");
  const Png b = LoadPng(ContentRoot() / "Textures" / "Characters" / "Minion.png");
  // The whole pixel buffers are compared, so one differing byte anywhere is enough.
  EXPECT_NE(a.rgba, b.rgba);
}

TEST(ContentArt, TracerStripHasFourSixteenPixelColumns) {
  const json atlas = ReadJson(ContentRoot() / "Textures" / "Tracer.json");
  // The columns start at 0, 16, 32 and 48, which fills the documented 64 by 256 texture with no
  // gap; each one runs the full height.
  for (int i = 0; i < 4; ++i) {
    const auto& r = atlas["sprites"]["Tracer" + std::to_string(i)]["rect"];
    EXPECT_EQ(r, json::array({i * 16, 0, 16, 256}));
  }
}

TEST(ContentArt, PngsAreStraightAlphaWithoutTimestamps) {
  // Premultiplied data can never have a colour channel above alpha; the muzzle-flash glow does.
  const Png fx = LoadPng(ContentRoot() / "Textures" / "Effects.png");
  const json atlas = ReadJson(ContentRoot() / "Textures" / "Effects.json");
  const auto& r = atlas["sprites"]["MuzzleFlashQuad"]["rect"];
  // Counts faint pixels whose red is above their alpha. Full red at alpha 40 is stored as 255 in
  // straight form, but would be 40 if premultiplied, so no premultiplied pixel could be counted.
  int straight = 0;
  for (int y = r[1]; y < static_cast<int>(r[1]) + static_cast<int>(r[3]); ++y) {
    for (int x = r[0]; x < static_cast<int>(r[0]) + static_cast<int>(r[2]); ++x) {
      const unsigned char* p = &fx.rgba[(static_cast<std::size_t>(y) * fx.w + x) * 4];
      if (p[3] > 0 && p[3] < 100 && p[0] > p[3]) ++straight;
    }
  }
  // Well above zero, so that a few stray pixels do not pass for a glow.
  EXPECT_GT(straight, 50);
  for (const auto& [name, size] : DocumentedTextures()) {
    const std::string bytes = ReadFile(ContentRoot() / "Textures" / (name + ".png"));
    // tIME is the PNG chunk for the last modification time. Chunk types are stored as plain ASCII,
    // so a search of the raw bytes finds it. Such a chunk would make the bytes depend on when the
    // file was written.
    EXPECT_EQ(bytes.find("tIME"), std::string::npos) << name;
  }
}

TEST(ContentArt, GenerationIsDeterministicAndFast) {
  // Two separate output directories, so the second run cannot reuse or overwrite files of the
  // first.
  const fs::path a = TempDir("a"), b = TempDir("b");
  const auto start = std::chrono::steady_clock::now();
  ArtTool::GenerateAll({ArtRoot(), a, true, false});
  // Only the first run is timed. This is wall-clock time, so the limit below also depends on how
  // busy the machine is.
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  ArtTool::GenerateAll({ArtRoot(), b, true, false});
  const auto ta = ReadTree(a), tb = ReadTree(b);
  // Without this, two runs that wrote nothing would count as equal.
  ASSERT_FALSE(ta.empty());
  // Equal counts plus the lookup of each path below show that both runs wrote the same set of
  // files.
  EXPECT_EQ(ta.size(), tb.size());
  for (const auto& [path, bytes] : ta) {
    ASSERT_TRUE(tb.count(path)) << path;
    // Compared with == inside EXPECT_TRUE, because EXPECT_EQ would print the contents of both
    // files on a mismatch.
    EXPECT_TRUE(bytes == tb.at(path)) << path << " differs between two runs";
    // ... and the build's content root holds the same bytes.
    const fs::path built = ContentRoot() / path;
    // A file absent from the content root is passed over here; ListedOutputsMatchWhatIsWritten is
    // the test that looks for absent files.
    if (fs::exists(built)) {
      EXPECT_TRUE(ReadFile(built) == bytes) << path << " differs from the build's copy (is the content root out of date? build rollfire_content_art)";
    }
  }
  EXPECT_LT(seconds, 20.0);
  fs::remove_all(a);
  fs::remove_all(b);
}

TEST(ContentArt, DocsNameEveryTextureAndSprite) {
  const char* env = std::getenv("ROLLFIRE_SOURCE");
  // A missing document reads as empty text, which the next line turns into a clear failure instead
  // of one for every name.
  const std::string doc = ReadFile((env ? fs::path(env) : fs::path(".")) / "docs" / "content.md");
  ASSERT_FALSE(doc.empty());
  for (const auto& [name, size] : DocumentedTextures()) {
    EXPECT_NE(doc.find("`Textures/" + name + "`"), std::string::npos) << name;
    const json atlas = ReadJson(ContentRoot() / "Textures" / (name + ".json"));
    for (const auto& [sprite, entry] : atlas["sprites"].items()) {
      // The name must fill a whole table cell. The bars and spaces keep "Sword" from being found
      // inside "SwordInvertH". The whole document is searched, not just the section of this
      // texture.
      EXPECT_NE(doc.find("| " + sprite + " |"), std::string::npos) << name << ":" << sprite << " is not in docs/content.md";
    }
  }
}

TEST(ContentArt, ListedOutputsMatchWhatIsWritten) {
  const auto listed = ArtTool::ListOutputs(ArtRoot(), true);
  // Listed paths are relative to the content root. Nothing is generated here; the files looked for
  // are those already in the content root.
  for (const std::string& f : listed) EXPECT_TRUE(fs::exists(ContentRoot() / f)) << f;
}

namespace {

// A scratch art root with one sheet, to break on purpose.
struct BrokenArt {
  // Owns its directory: the destructor removes it even when an ASSERT leaves the test early. Use a
  // different name for each instance alive at the same time, because TempDir empties a directory
  // that already exists.
  fs::path root;
  explicit BrokenArt(const std::string& name) : root(TempDir("broken_" + name)) { fs::create_directories(root / "sheets"); }
  ~BrokenArt() { fs::remove_all(root); }
  void write(const std::string& rel, const std::string& text) const {
    fs::create_directories((root / rel).parent_path());
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before error() starts the tool.
    std::ofstream(root / rel) << text;
  }
  // Runs the tool and turns a RecipeError into its message; an empty result means success. Other
  // exceptions pass through and fail the test. The output goes below root, so it is cleaned up
  // with the rest.
  std::string error() const {
    try {
      ArtTool::GenerateAll({root, root / "out", false, false});
    } catch (const ArtTool::RecipeError& e) {
      return e.what();
    }
    return "";
  }
};

// A square that fills its view box with a colour from the sheet's vars. A sheet that does not
// define c therefore triggers the unknown-variable error.
const char* kGoodSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10"><rect width="10" height="10" fill="{{c}}"/></svg>)";

}  // namespace

TEST(ContentArtTool, WritesAGoodRecipe) {
  BrokenArt art("good");
  art.write("a.svg", kGoodSvg);
  art.write("sheets/S.json", R"({"width": 32, "height": 16, "vars": {"c": "#FF0000"}, "sprites": {"A": {"rect": [0, 0, 16, 16], "svg": "a.svg"}, "B": {"rect": [16, 0, 16, 16], "svg": "a.svg", "flip": "horizontal"}}})");
  EXPECT_EQ(art.error(), "");
  const Png img = LoadPng(art.root / "out" / "Textures" / "S.png");
  ASSERT_EQ(img.w, 32);
  // The first pixel belongs to A, so red 255 shows that {{c}} was replaced by #FF0000; the alpha
  // check shows that the drawing reaches the very corner.
  EXPECT_EQ(img.rgba[0], 255);
  EXPECT_EQ(img.Alpha(0, 0), 255);
  const json atlas = ReadJson(art.root / "out" / "Textures" / "S.json");
  EXPECT_EQ(atlas["sprites"]["B"]["rect"], json::array({16, 0, 16, 16}));
}

TEST(ContentArtTool, BadSvgFailsNamingTheFile) {
  BrokenArt art("badsvg");
  // The rect tag is never closed, so this is not well-formed XML.
  art.write("a.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 10 10\"><rect </svg>");
  art.write("sheets/S.json", R"({"width": 16, "height": 16, "sprites": {"A": {"rect": [0, 0, 16, 16], "svg": "a.svg"}}})");
  const std::string e = art.error();
  EXPECT_NE(e.find("a.svg"), std::string::npos) << e;
  EXPECT_NE(e.find("not a valid SVG"), std::string::npos) << e;
}

TEST(ContentArtTool, MissingDrawingFails) {
  BrokenArt art("missing");
  // No drawing is written at all, so the sheet refers to a file that does not exist.
  art.write("sheets/S.json", R"({"width": 16, "height": 16, "sprites": {"A": {"rect": [0, 0, 16, 16], "svg": "nope.svg"}}})");
  const std::string e = art.error();
  EXPECT_NE(e.find("missing drawing"), std::string::npos) << e;
  EXPECT_NE(e.find("nope.svg"), std::string::npos) << e;
}

TEST(ContentArtTool, RectOutsideTheSheetFails) {
  BrokenArt art("outside");
  art.write("a.svg", kGoodSvg);
  // The rect starts at 8 and is 16 wide, so it ends at 24 in a sheet of 16. Size and drawing are
  // otherwise fine, which leaves the position as the only error.
  art.write("sheets/S.json", R"({"width": 16, "height": 16, "vars": {"c": "#FFFFFF"}, "sprites": {"A": {"rect": [8, 0, 16, 16], "svg": "a.svg"}}})");
  const std::string e = art.error();
  EXPECT_NE(e.find("outside"), std::string::npos) << e;
  EXPECT_NE(e.find("'A'"), std::string::npos) << e;
}

// Each case has its own block, so its directory is removed before the next case begins.
TEST(ContentArtTool, OverlapUnknownVariableAndEmptyDrawingFail) {
  {
    BrokenArt art("overlap");
    art.write("a.svg", kGoodSvg);
    // A covers columns 0 to 15 and B 8 to 23, so they share 8 to 15. The sheet is 32 wide to keep
    // both inside, otherwise the error could be the one for a rect outside the sheet.
    art.write("sheets/S.json", R"({"width": 32, "height": 16, "vars": {"c": "#FFFFFF"}, "sprites": {"A": {"rect": [0, 0, 16, 16], "svg": "a.svg"}, "B": {"rect": [8, 0, 16, 16], "svg": "a.svg"}}})");
    EXPECT_NE(art.error().find("overlap"), std::string::npos);
  }
  {
    BrokenArt art("var");
    art.write("a.svg", kGoodSvg);
    // The same drawing as before, but the sheet has no vars.
    art.write("sheets/S.json", R"({"width": 16, "height": 16, "sprites": {"A": {"rect": [0, 0, 16, 16], "svg": "a.svg"}}})");
    EXPECT_NE(art.error().find("unknown variable '{{c}}'"), std::string::npos);
  }
  {
    BrokenArt art("empty");
    // Valid SVG without a single shape: it can be read, but leaves the rect blank.
    art.write("a.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10"/>)");
    art.write("sheets/S.json", R"({"width": 16, "height": 16, "sprites": {"A": {"rect": [0, 0, 16, 16], "svg": "a.svg"}}})");
    EXPECT_NE(art.error().find("is empty"), std::string::npos);
  }
  {
    BrokenArt art("json");
    // Cut off after the comma, so the parser meets the end of the text.
    art.write("sheets/S.json", R"({"width": 16, )");
    EXPECT_NE(art.error().find("invalid JSON"), std::string::npos);
  }
}

// What a level shows beyond its walls: opaque, darker than the floor (#2B2F3A) so the play area
// stands out, and seamless where it repeats. The test room once showed the menu illustration there,
// with a second goal star and enemy figures outside the walls; scenes with a parallax backdrop use
// this texture instead.
TEST(ContentArt, LevelBackdropIsDarkAndSeamless) {
  const Png img = LoadPng(ContentRoot() / "Textures" / "LevelBackground.png");
  ASSERT_GT(img.w, 0);
  // The Rec. 709 weights add up to 1, so the result stays in the range 0 to 255 of the stored
  // channels.
  auto luma = [&img](int x, int y) {
    const unsigned char* p = &img.rgba[(static_cast<std::size_t>(y) * img.w + x) * 4];
    return 0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2];
  };
  // For #2B2F3A this is about 9.1 + 33.6 + 4.2 = 46.9, so the mean below has to stay under about
  // 28.2. The brightest pixel has its own limit of 153, since a small bright spot would hardly
  // change the mean.
  const double floorLuma = 0.2126 * 0x2B + 0.7152 * 0x2F + 0.0722 * 0x3A;
  double sum = 0, brightest = 0;
  for (int y = 0; y < img.h; ++y) {
    for (int x = 0; x < img.w; ++x) {
      // ASSERT stops at the first pixel that is not opaque; EXPECT could report over a million of
      // them.
      ASSERT_EQ(img.Alpha(x, y), 255) << x << "," << y;
      sum += luma(x, y);
      brightest = std::max(brightest, luma(x, y));
    }
  }
  EXPECT_LT(sum / (static_cast<double>(img.w) * img.h), floorLuma * 0.6);
  EXPECT_LT(brightest, 255 * 0.6) << "nothing as bright as a pickup or the goal star";
  // Opposite edges continue each other: the mean step across the wrap is like a step inside.
  double wrapX = 0, insideX = 0, wrapY = 0, insideY = 0;
  // For each row, the step from the last column to the first is summed next to the step between
  // the two middle columns, which serves as the texture's normal variation. The next loop does the
  // same for rows.
  for (int i = 0; i < img.h; ++i) {
    wrapX += std::abs(luma(img.w - 1, i) - luma(0, i));
    insideX += std::abs(luma(img.w / 2, i) - luma(img.w / 2 - 1, i));
  }
  for (int i = 0; i < img.w; ++i) {
    wrapY += std::abs(luma(i, img.h - 1) - luma(i, 0));
    insideY += std::abs(luma(i, img.h / 2) - luma(i, img.h / 2 - 1));
  }
  // The wrap may be twice as rough as the inside, plus one luma level per row on average. Without
  // that allowance, a texture that is flat in the middle would permit no step at all. With 1024
  // rows and no inner variation, the total may reach 1024.
  EXPECT_LE(wrapX, insideX * 2 + img.h);
  EXPECT_LE(wrapY, insideY * 2 + img.w);

  // The parent of content/art is content, so this walks content/scenes, without entering
  // subfolders.
  for (const auto& entry : fs::directory_iterator(ArtRoot().parent_path() / "scenes")) {
    const std::string text = ReadFile(entry.path());
    // Scenes are searched as text. The quotes are part of the pattern, so only the complete name
    // matches, not a longer one that contains it.
    if (text.find("\"ParallaxBackground\"") == std::string::npos) continue;
    EXPECT_EQ(text.find("\"MenuBackground\""), std::string::npos) << entry.path() << " shows the menu illustration";
    EXPECT_NE(text.find("\"LevelBackground\""), std::string::npos) << entry.path();
  }
}
