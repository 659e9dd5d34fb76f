// Tiled's own renderer draws the level map from the content root: the tileset finds the generated
// tile art, so floor and wall cells come out drawn and the cells outside the rooms stay empty.
// Skipped, saying why, when Tiled is not installed (scripts/setup installs it).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/render/Texture.h"
#include "tests/support/TempContent.h"

namespace {

TEST(LevelOverviewTest, TmxrasterizerDrawsTheLevelWithItsTileArt) {
    if (std::system("command -v tmxrasterizer >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "tmxrasterizer is not installed (scripts/setup installs tiled): the map is not rendered";
    const char* built = std::getenv("ROLLFIRE_CONTENT");
    ASSERT_NE(built, nullptr);
    TestSupport::TempContent out;
    std::string png = out.Root() + "/Level1.png";
    // 100-pixel tiles at a tenth: 10 pixels a cell.
    std::string command = std::string("QT_QPA_PLATFORM=offscreen tmxrasterizer --scale 0.1 ") + built + "/levels/Level1.tmj " + png +
                          " >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::shared_ptr<Engine::Texture> image = Engine::Texture::LoadPngFile(png);
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->Width(), 960);
    ASSERT_EQ(image->Height(), 720);
    // The mean colour of a cell (rows counted from the top, as Tiled draws them).
    auto cell = [&](int column, int row) {
        Engine::Color sum{0, 0, 0, 0};
        for (const Engine::Color& c : image->GetPixels(column * 10, image->Height() - (row + 1) * 10, 10, 10))
            sum = {sum.r + c.r / 100, sum.g + c.g / 100, sum.b + c.b / 100, sum.a + c.a / 100};
        return sum;
    };
    Engine::Color floor = cell(6, 8);   // the start room
    Engine::Color wall = cell(2, 8);    // its west wall
    Engine::Color outside = cell(90, 60);  // no room there
    EXPECT_GT(floor.a, 0.99f);
    EXPECT_GT(wall.a, 0.99f);
    EXPECT_LT(outside.a, 0.01f);
    // The wall art is lighter than the floor art.
    EXPECT_GT(wall.r + wall.g + wall.b, floor.r + floor.g + floor.b + 0.1f);
}

}  // namespace
