/*
 * Keeps an image as RGBA bytes in memory and fills it from PNG data or single pixels. LoadPng
 * checks the content path and passes it to LoadPngFile, which reads the file and hands the bytes
 * to DecodePng; each step returns null on failure. Pixel writes alone do not raise the version the
 * backend compares, so Apply must follow SetPixel and SetPixels. Destroyed textures leave their
 * GPU handles in a shared list.
 */
#include "engine/render/Texture.h"

#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace Engine {
namespace {
// Clamping comes first so the rounded value fits a byte; 0.5 becomes 128.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

// Sides below 1 become 1, so there is at least one pixel and the clamps in GetPixel and SetPixel
// have a valid range. The buffer size must use the corrected members, not the parameters, and
// relies on width and height being declared before pixels.
Texture::Texture(int width, int height, Color fill)
    : width(std::max(width, 1)), height(std::max(height, 1)),
      pixels(static_cast<std::size_t>(this->width) * static_cast<std::size_t>(this->height) * 4) {
    const std::uint8_t px[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
    for (std::size_t i = 0; i < pixels.size(); i += 4) std::memcpy(&pixels[i], px, 4);
}

Texture::~Texture() {
    // The handle is only queued here, for the backend that made it to delete. Owner 0 means there
    // is no GPU copy.
    if (gpuOwner != 0) ReleasedGpuCopies().push_back({gpuOwner, gpuHandle});
}

std::vector<Texture::Released>& Texture::ReleasedGpuCopies() {
    // Never destroyed: textures held in static storage release into it during exit.
    static auto* released = new std::vector<Released>();
    return *released;
}

std::shared_ptr<Texture> Texture::DecodePng(const std::uint8_t* bytes, std::size_t size, std::string* error) {
    int w = 0, h = 0, channels = 0;
    // The decoder takes the length as an int, so a larger size would not survive the cast below.
    if (size > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        if (error != nullptr) *error = "the image file is too large";
        return nullptr;
    }
    // Only PNG: the decoder also reads other formats (with their own ways of declaring huge pictures)
    // that no content uses.
    static const std::uint8_t SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The length is tested first so that the comparison never reads past a short buffer.
    if (size < sizeof SIGNATURE || std::memcmp(bytes, SIGNATURE, sizeof SIGNATURE) != 0) {
        if (error != nullptr) *error = "not a PNG image";
        return nullptr;
    }
    // The header's size (the first chunk, IHDR) is checked before anything is decoded: a few bytes
    // may declare a picture of gigabytes.
    if (size >= 24 && std::memcmp(bytes + 12, "IHDR", 4) == 0) {
        // PNG stores numbers with the highest byte first: 0, 0, 2, 0 reads as 512. Each byte is
        // widened before shifting, as a plain int could overflow at 24 bits.
        auto bigEndian = [bytes](std::size_t at) {
            return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 | std::uint32_t{bytes[at + 2]} << 8 |
                   std::uint32_t{bytes[at + 3]};
        };
        // The signature takes 8 bytes and the chunk's length and type 8 more, so width starts at
        // 16 and height at 20, ending at byte 24.
        const std::uint32_t declaredWidth = bigEndian(16), declaredHeight = bigEndian(20);
        if (declaredWidth > static_cast<std::uint32_t>(MAX_SIDE) || declaredHeight > static_cast<std::uint32_t>(MAX_SIDE)) {
            if (error != nullptr)
                *error = "the image is " + std::to_string(declaredWidth) + "x" + std::to_string(declaredHeight) +
                         " pixels, more than " + std::to_string(MAX_SIDE) + " a side";
            return nullptr;
        }
    }
    // The last argument asks for four channels whatever the file holds, which the row size below
    // depends on.
    stbi_uc* data = stbi_load_from_memory(bytes, static_cast<int>(size), &w, &h, &channels, 4);
    if (data == nullptr) {
        if (error != nullptr) *error = std::string("not a readable image: ") + stbi_failure_reason();
        return nullptr;
    }
    auto texture = std::make_shared<Texture>(w, h);
    // PNG rows run top to bottom; ours bottom to top.
    const std::size_t row = static_cast<std::size_t>(w) * 4;
    // In an image 3 rows high, file row 0 goes to row 2 and row 2 to row 0.
    for (int y = 0; y < h; ++y)
        std::memcpy(texture->pixels.data() + row * static_cast<std::size_t>(h - 1 - y), data + row * static_cast<std::size_t>(y), row);
    // The decoder owns its buffer, so it is released here once the rows are copied.
    stbi_image_free(data);
    return texture;
}

std::shared_ptr<Texture> Texture::LoadPngFile(const std::string& path) {
    std::string bytes;
    if (!Resources::ReadFile(path, bytes)) {
        Log::Error("Texture '" + path + "' not found");
        return nullptr;
    }
    std::string error;
    auto texture = DecodePng(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), &error);
    if (texture == nullptr) {
        Log::Error("Texture '" + path + "': " + error);
        return nullptr;
    }
    texture->SetName(path);
    return texture;
}

std::shared_ptr<Texture> Texture::LoadPng(const std::string& contentPath) {
    if (!Resources::IsSafePath(contentPath)) {
        Log::Error("Texture path '" + contentPath + "' is not a content path");
        return nullptr;
    }
    auto texture = LoadPngFile(Resources::FullPath(contentPath));
    // Replaces the full path set by LoadPngFile with the content path.
    if (texture != nullptr) texture->SetName(contentPath);
    return texture;
}

const std::shared_ptr<Texture>& Texture::White() {
    // Built on the first call and then shared, so a change to its pixels or settings affects every
    // user.
    static const std::shared_ptr<Texture> white = [] {
        auto t = std::make_shared<Texture>(1, 1, Color::White());
        t->SetName("White");
        return t;
    }();
    return white;
}

Color Texture::GetPixel(int x, int y) const {
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4];
    return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

void Texture::SetPixel(int x, int y, Color color) {
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4];
    p[0] = ToByte(color.r);
    p[1] = ToByte(color.g);
    p[2] = ToByte(color.b);
    p[3] = ToByte(color.a);
}

std::vector<Color> Texture::GetPixels(int x, int y, int blockWidth, int blockHeight) const {
    std::vector<Color> out;
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    // The block is cut on both sides: on a texture 8 wide, x = -2 with blockWidth 5 yields columns
    // 0 to 2. The result can thus hold fewer colours than requested, or none.
    const int x1 = std::min(x + blockWidth, width), y1 = std::min(y + blockHeight, height);
    if (x1 <= x0 || y1 <= y0) return out;
    out.reserve(static_cast<std::size_t>(x1 - x0) * static_cast<std::size_t>(y1 - y0));
    for (int py = y0; py < y1; ++py)
        for (int px = x0; px < x1; ++px) out.push_back(GetPixel(px, py));
    return out;
}

bool Texture::SetPixels(int x, int y, int blockWidth, int blockHeight, std::span<const Color> colors) {
    // Sides are checked before the casts, where a negative number would turn into a huge count.
    // Nothing is written when this fails.
    if (blockWidth <= 0 || blockHeight <= 0 ||
        colors.size() < static_cast<std::size_t>(blockWidth) * static_cast<std::size_t>(blockHeight))
        return false;
    for (int by = 0; by < blockHeight; ++by)
        for (int bx = 0; bx < blockWidth; ++bx) {
            const int px = x + bx, py = y + by;
            // SetPixel clamps its coordinates, so without this test outside pixels would overwrite
            // the image's edge.
            if (px < 0 || py < 0 || px >= width || py >= height) continue;  // outside the image: dropped
            // The index counts within the source block, so dropped pixels do not shift the rest:
            // bx 1, by 2 in a block 4 wide is colour 9.
            SetPixel(px, py, colors[static_cast<std::size_t>(by) * static_cast<std::size_t>(blockWidth) + static_cast<std::size_t>(bx)]);
        }
    return true;
}

void Texture::SetPixels32(const std::uint8_t* rgba) {
    std::memcpy(pixels.data(), rgba, pixels.size());
    // Raises the version itself, so no Apply is needed after it.
    ++version;
}

}  // namespace Engine
