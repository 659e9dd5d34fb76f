/*
 * Checks textures in memory, the decoding of PNG data, and sheets loaded from disk. Pixel rows
 * count from the bottom inside a Texture but from the top in a PNG file and in sheet rectangles,
 * and several tests exist to pin down that flip. The disk tests work through two pieces of global
 * state, the resource root and the atlas cache, which their fixture replaces before a test and
 * resets after it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Sprite.h"

namespace Engine {
namespace {

TEST(Texture, PixelsAreAddressedFromTheLowerLeftAndClampedAtTheEdges) {
    Texture t(4, 3);
    t.SetPixel(0, 0, Color::Red());
    // (3, 2) is the last valid pixel of a 4 × 3 image.
    t.SetPixel(3, 2, Color::Blue());
    t.SetPixel(9, -5, Color::Green());  // clamps to (3, 0)
    EXPECT_EQ(t.GetPixel(0, 0), Color::Red());
    EXPECT_EQ(t.GetPixel(3, 2), Color::Blue());
    EXPECT_EQ(t.GetPixel(3, 0), Color::Green());
    EXPECT_EQ(t.GetPixel(-1, 100), t.GetPixel(0, 2));
    // Byte 0 is the red channel of pixel (0, 0), which was set to red above.
    EXPECT_EQ(t.Pixels()[0], 255);  // the first stored row is the bottom one
}

TEST(Texture, BlocksRunRowByRowFromTheBottomAndAreCutToTheImage) {
    Texture t(8, 8, Color::Black());
    std::vector<Color> block;
    // Each colour has its own red value, i / 8, so a pixel read back tells which block entry it
    // came from.
    for (int i = 0; i < 6; ++i) block.emplace_back(static_cast<float>(i) / 8.0f, 0.0f, 0.0f, 1.0f);
    // Entry row × 3 + column lands at (2 + column, 3 + row). Entry 2 therefore goes to (4, 3) and
    // entry 3 starts the next row at (2, 4).
    ASSERT_TRUE(t.SetPixels(2, 3, 3, 2, block));
    EXPECT_EQ(t.GetPixel(2, 3).r, 0.0f);
    // Channels are stored in 8 bits and 2 / 8 × 255 = 63.75 is not a whole number, so one step of
    // 1 / 255 is allowed.
    EXPECT_NEAR(t.GetPixel(4, 3).r, 2 / 8.0f, 1 / 255.0f);
    EXPECT_NEAR(t.GetPixel(2, 4).r, 3 / 8.0f, 1 / 255.0f);  // the second row of the block
    const std::vector<Color> read = t.GetPixels(2, 3, 3, 2);
    ASSERT_EQ(read.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) EXPECT_NEAR(read[i].r, block[i].r, 1 / 255.0f);

    // A 4 × 4 block needs 16 colours and only 6 are given.
    EXPECT_FALSE(t.SetPixels(0, 0, 4, 4, block));           // too few colours
    EXPECT_TRUE(t.SetPixels(6, 6, 3, 2, block));            // a block over the edge writes what fits
    // Pixel (7, 7) is row 1, column 1 of the block, which is entry 1 × 3 + 1 = 4. Cutting the
    // block at the edge must not change its row length: with rows of 2 the pixel would get entry
    // 3.
    EXPECT_NEAR(t.GetPixel(7, 7).r, 4 / 8.0f, 1 / 255.0f);
    EXPECT_EQ(t.GetPixels(6, 6, 4, 4).size(), 4u);          // read back cut to 2 × 2
    // A block wholly outside the image gives an empty result, unlike single pixels, which clamp to
    // the edge.
    EXPECT_TRUE(t.GetPixels(20, 20, 2, 2).empty());
}

TEST(Texture, ApplyAndSettingsMarkANewVersion) {
    Texture t(2, 2);
    const auto v0 = t.Version();
    t.SetPixel(0, 0, Color::White());
    EXPECT_EQ(t.Version(), v0);  // pixel writes wait for Apply
    t.Apply();
    EXPECT_GT(t.Version(), v0);
    // Taken after Apply, so the filter change alone has to raise the version. Settings need no
    // Apply of their own.
    const auto v1 = t.Version();
    t.SetFilter(TextureFilter::Point);
    EXPECT_GT(t.Version(), v1);
}

TEST(Texture, NotAnImageIsRefused) {
    const std::uint8_t junk[] = {1, 2, 3, 4, 5};
    std::string error;
    EXPECT_EQ(Texture::DecodePng(junk, sizeof junk, &error), nullptr);
    EXPECT_FALSE(error.empty());
}

// A PNG start (signature and header) declaring `width` x `height` RGBA pixels, with no pixel data.
std::vector<std::uint8_t> PngHeader(std::uint32_t width, std::uint32_t height) {
    // The 13 is the length of the header's contents: 4 bytes of width, 4 of height and the 5
    // single-byte settings appended last.
    std::vector<std::uint8_t> bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    // PNG stores numbers with the highest byte first: 8193 becomes 0, 0, 32, 1.
    for (std::uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<std::uint8_t>(v >> shift));
    for (std::uint8_t b : {8, 6, 0, 0, 0, 0, 0, 0, 0}) bytes.push_back(b);  // depth, colour type, ..., CRC
    return bytes;
}

TEST(Texture, AnImageDeclaringMoreThanTheLargestSideIsRefusedBeforeDecoding) {
    struct Case {
        std::uint32_t width, height;
        const char* error;
    };
    // One pixel over the limit in either direction is enough for a refusal. At four bytes a pixel
    // the 60000 × 60000 image would need 14.4 GB, so it has to be refused from the header, before
    // any memory is set aside for it.
    const Case cases[] = {
        {8193, 1, "the image is 8193x1 pixels, more than 8192 a side"},
        {1, 8193, "the image is 1x8193 pixels, more than 8192 a side"},
        {60000, 60000, "the image is 60000x60000 pixels, more than 8192 a side"},
    };
    for (const Case& c : cases) {
        const std::vector<std::uint8_t> bytes = PngHeader(c.width, c.height);
        std::string error;
        EXPECT_EQ(Texture::DecodePng(bytes.data(), bytes.size(), &error), nullptr);
        EXPECT_EQ(error, c.error);
    }
    // At the limit the header passes; the missing pixel data is what is refused then.
    const std::vector<std::uint8_t> edge = PngHeader(8192, 8192);
    std::string error;
    EXPECT_EQ(Texture::DecodePng(edge.data(), edge.size(), &error), nullptr);
    // The error must not be the one about size, which shows that 8192 itself is allowed.
    EXPECT_EQ(error.find("a side"), std::string::npos) << error;
    EXPECT_FALSE(error.empty());
}

// A content root with one sheet "Sheet": 2 × 2 pixels, top row red/green, bottom row blue/white.
class SheetOnDisk : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's directory.
        root = std::filesystem::temp_directory_path() / ("rollfire-unit-render-" + std::to_string(getpid()));
        std::filesystem::create_directories(root / "Textures");
        const std::vector<std::uint8_t> rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
        ASSERT_TRUE(WritePng((root / "Textures" / "Sheet.png").string(), rgba, 2, 2));
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before anything reads it.
        std::ofstream((root / "Textures" / "Sheet.json").string())
            << R"({"texture": "Sheet.png", "pixelsPerUnit": 1, "sprites": {"topRight": {"rect": [1, 0, 1, 1]}}})";
        previousRoot = Resources::Root();
        Resources::SetRoot(root.string());
        // The cache is emptied after the root changes, so that a sheet of the same name cached
        // earlier cannot stand in for the one just written.
        SpriteAtlas::ClearCache();
    }
    void TearDown() override {
        // Undoes SetUp: cached sheets from the temporary root are dropped and the old root
        // restored before the files are deleted.
        SpriteAtlas::ClearCache();
        Resources::SetRoot(previousRoot);
        std::filesystem::remove_all(root);
    }
    std::filesystem::path root;
    std::string previousRoot;
};

TEST_F(SheetOnDisk, PngRowsAreFlippedSoTheTopRowIsHighest) {
    TextureRef t = SpriteAtlas::FindTexture("Textures/Sheet.png");
    ASSERT_NE(t, nullptr);
    // Red is the first pixel in the file, so it belongs to the top row, which is y = 1 in the
    // texture.
    EXPECT_EQ(t->GetPixel(0, 1), Color::Red());
    EXPECT_EQ(t->GetPixel(1, 1), Color::Green());
    EXPECT_EQ(t->GetPixel(0, 0), Color::Blue());
}

TEST_F(SheetOnDisk, EveryWayOfNamingTheSheetSharesOneTexture) {
    TextureRef a = SpriteAtlas::FindTexture("Sheet");
    EXPECT_EQ(SpriteAtlas::FindTexture("Sheet.png"), a);
    SpriteRef sprite = SpriteAtlas::FindSprite("Textures/Sheet#topRight");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->GetTexture(), a);
    // The rectangle [1, 0, 1, 1] counts from the top; from the bottom its y is 2 - 0 - 1 = 1, so
    // the lower-left corner is (1 / 2, 1 / 2).
    EXPECT_EQ(sprite->Uv0(), Vector2(0.5f, 0.5f));  // the upper-right pixel
    // A name without '#' stands for the whole image as one sprite.
    SpriteRef whole = SpriteAtlas::FindSprite("Sheet");
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->Size(), Vector2(2, 2));  // at the sheet's 1 pixel per unit
    std::string error;
    EXPECT_EQ(SpriteAtlas::FindSprite("Sheet#nope", &error), nullptr);
    EXPECT_NE(error.find("no sprite 'nope'"), std::string::npos);
}

TEST_F(SheetOnDisk, MaterialFilesNameTheirTextureBySheet) {
    std::string error;
    auto m = Material::Parse(R"({"mainTexture": "Sheet", "mainTextureOffset": [0.5, 0]})", &error);
    ASSERT_NE(m, nullptr) << error;
    // The material must hold the same texture that the sheet cache hands out, not a second copy.
    EXPECT_EQ(m->MainTexture(), SpriteAtlas::FindTexture("Sheet"));
    EXPECT_EQ(Material::Parse(R"({"mainTexture": "Missing"})", &error), nullptr);
    EXPECT_NE(error.find("Missing"), std::string::npos);
}

}  // namespace
}  // namespace Engine
