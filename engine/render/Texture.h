#pragma once
// An RGBA8 image with CPU pixel access, uploaded to the GPU by the render backend when it changed.
// Rows are stored bottom-up: pixel (0, 0) is the image's lower-left corner and texture coordinate
// (0, 0) samples it, so PNG files (top row first) are flipped on load.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Color.h"

namespace Engine {

enum class TextureFilter { Bilinear, Point };
enum class TextureWrap { Clamp, Repeat };

class Texture {
public:
    Texture(int width, int height, Color fill = Color::Clear());
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // "Textures/Name.png" (any safe content path); null with the reason logged when missing or bad.
    static std::shared_ptr<Texture> LoadPng(const std::string& contentPath);
    // The same, from an ordinary file path (tests, tools).
    static std::shared_ptr<Texture> LoadPngFile(const std::string& path);
    // The largest width or height an image file may declare (GL guarantees far less; no sheet is
    // near it).
    static constexpr int MAX_SIDE = 8192;
    // Decodes PNG bytes; null when they are not an image or declare more than MAX_SIDE a side.
    static std::shared_ptr<Texture> DecodePng(const std::uint8_t* bytes, std::size_t size, std::string* error = nullptr);
    // A 1×1 white texture shared by untextured draws.
    static const std::shared_ptr<Texture>& White();

    int Width() const { return width; }
    int Height() const { return height; }
    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }

    // Pixel access; coordinates outside the image are clamped.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color color);
    // A block of pixels, row by row from its bottom row, left to right; the block is cut to the image.
    std::vector<Color> GetPixels(int x, int y, int blockWidth, int blockHeight) const;
    // Writes `colors` (blockWidth × blockHeight of them, in GetPixels order); false when too few.
    bool SetPixels(int x, int y, int blockWidth, int blockHeight, std::span<const Color> colors);
    void SetPixels32(const std::uint8_t* rgba);  // width·height·4 bytes, bottom row first
    // Makes pixel changes visible to drawing (the backend uploads on its next use).
    void Apply() { ++version; }
    const std::uint8_t* Pixels() const { return pixels.data(); }
    std::uint8_t* MutablePixels() { return pixels.data(); }

    TextureFilter Filter() const { return filter; }
    void SetFilter(TextureFilter value) { filter = value; ++version; }
    TextureWrap Wrap() const { return wrap; }
    void SetWrap(TextureWrap value) { wrap = value; ++version; }

    // Grows with every change that needs a new upload.
    std::uint64_t Version() const { return version; }

    // Backend bookkeeping: the GPU copy, which backend made it, and of which version.
    mutable std::uint32_t gpuHandle = 0;
    mutable std::uint64_t gpuVersion = 0;
    mutable std::uint64_t gpuOwner = 0;  // id of the backend that made gpuHandle (0: none)
    // GPU copies of textures that no longer exist, for their backend to delete.
    struct Released {
        std::uint64_t owner;
        std::uint32_t handle;
    };
    static std::vector<Released>& ReleasedGpuCopies();

private:
    int width;
    int height;
    std::vector<std::uint8_t> pixels;
    std::string name;
    TextureFilter filter = TextureFilter::Bilinear;
    TextureWrap wrap = TextureWrap::Clamp;
    std::uint64_t version = 1;
};

using TextureRef = std::shared_ptr<Texture>;

}  // namespace Engine
