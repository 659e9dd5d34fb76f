// A strip of screenshots of an autoplay run: the game executable in a window under a virtual display
// (xvfb-run; SDL's offscreen driver when there is none), the bot playing from the main menu, a PNG
// every few seconds of game time into autoplay-strip/ of the build folder, kept there for a look.
// Every shot must show the level as a player sees it: the weapon bar at the top centre (its pale
// frame and the white ammunition count) and the player's suit in the middle of the screen (the
// camera leans towards the pointer, so the player stands off the exact centre).

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/core/Color.h"
#include "engine/render/Texture.h"
#include "tests/support/RunProgram.h"

namespace {

constexpr int WIDTH = 640;
constexpr int HEIGHT = 360;
constexpr int SECONDS_BETWEEN_SHOTS = 5;
// 24 s of game time in frames of 1/30 s: the start, the corridor and the first arena.
constexpr int FRAMES = 720;
constexpr int SHOTS = 4;

struct Rgb {
    int r, g, b;
};

// Pixels of the part of the shot between the fractions of its width and height (from the top left)
// that pass `test`.
int Count(const Engine::Texture& shot, float left, float top, float right, float bottom, const std::function<bool(Rgb)>& test) {
    const int w = shot.Width(), h = shot.Height();
    int found = 0;
    for (int y = static_cast<int>(top * h); y < static_cast<int>(bottom * h); ++y)
        for (int x = static_cast<int>(left * w); x < static_cast<int>(right * w); ++x) {
            // Texture rows run bottom-up.
            const std::uint8_t* p = shot.Pixels() + (static_cast<std::size_t>(h - 1 - y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4;
            found += test({p[0], p[1], p[2]}) ? 1 : 0;
        }
    return found;
}

bool IsWhite(Rgb c) { return c.r > 210 && c.g > 210 && c.b > 210; }
// The weapon bar's frame: a pale gold line.
bool IsGold(Rgb c) { return c.r > 150 && c.g > 120 && c.b < 140 && c.r > c.b + 40; }
bool IsSuit(Rgb c) { return c.g > 140 && c.b > 130 && c.r < 120; }

std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Seen {
    int ammo, frame, suit;
    bool Pass() const { return ammo > 40 && frame > 12 && suit > 15; }
};

Seen Look(const Engine::Texture& shot) {
    return {Count(shot, 0.40f, 0.02f, 0.62f, 0.18f, IsWhite), Count(shot, 0.40f, 0.02f, 0.62f, 0.18f, IsGold),
            Count(shot, 0.20f, 0.20f, 0.80f, 0.80f, IsSuit)};
}

TEST(AutoplayStrip, TheChecksFailOnABlackOrAWhiteFrame) {
    for (Engine::Color fill : {Engine::Color::Black(), Engine::Color::White()}) {
        Engine::Texture blank(WIDTH, HEIGHT, fill);
        EXPECT_FALSE(Look(blank).Pass());
    }
}

TEST(AutoplayStrip, EveryShotShowsTheWeaponBarAndThePlayer) {
    const std::filesystem::path dir = std::filesystem::path(STRIP_DIR) / "autoplay-strip";
    std::filesystem::remove_all(dir);
    const std::string log = (std::filesystem::path(STRIP_DIR) / "autoplay-strip.log").string();
    const bool xvfb = std::system("command -v xvfb-run >/dev/null 2>&1") == 0;
    const std::string display = xvfb ? "xvfb-run -a -s '-screen 0 1280x720x24' " : "SDL_VIDEODRIVER=offscreen ";
    const std::string command = display + ROLLFIRE_BINARY + std::string(" --autoplay --seed 3 --dt 0.0333333") +
                                " --frames " + std::to_string(FRAMES) + " --width " + std::to_string(WIDTH) + " --height " +
                                std::to_string(HEIGHT) + " --screenshot-every " + std::to_string(SECONDS_BETWEEN_SHOTS) +
                                " --screenshot-dir " + dir.string() + " --log-file " + log;
    TestSupport::RunResult run = TestSupport::RunProgram(command);
    // The level takes longer than the strip: the bot is still playing when the frames run out.
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("autoplay did not reach the goal within " + std::to_string(FRAMES) + " frames"), std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("Sanitizer"), std::string::npos) << run.output;
    const std::string lines = ReadAll(log);
    EXPECT_EQ(lines.find("[error]"), std::string::npos) << lines;
    EXPECT_NE(lines.find("arena 1 started"), std::string::npos) << "the bot got into the first arena\n" << lines;

    std::printf("[strip] %s (%s)\n", dir.string().c_str(), xvfb ? "xvfb-run" : "SDL offscreen driver");
    for (int i = 1; i <= SHOTS; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "shot-%04d.png", i);
        const std::string path = (dir / name).string();
        std::shared_ptr<Engine::Texture> shot = Engine::Texture::LoadPngFile(path);
        ASSERT_NE(shot, nullptr) << path << " was not written";
        ASSERT_EQ(shot->Width(), WIDTH) << path;
        ASSERT_EQ(shot->Height(), HEIGHT) << path;
        const Seen seen = Look(*shot);
        std::printf("[strip] %s at %d s of game time: weapon bar %d white, %d gold pixels; suit %d pixels\n", name,
                    i * SECONDS_BETWEEN_SHOTS, seen.ammo, seen.frame, seen.suit);
        EXPECT_TRUE(seen.Pass()) << path << ": weapon bar " << seen.ammo << " white and " << seen.frame
                                 << " gold pixels, suit " << seen.suit << " pixels";
    }
}

}  // namespace
