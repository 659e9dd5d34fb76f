/*
 * Converts between cairo's premultiplied ARGB32 surfaces and straight RGBA images, spreads edge
 * colours into transparent pixels and writes PNG files. Image rows are packed at four bytes per
 * pixel, while a cairo row may carry padding, so both conversions step by the surface's stride.
 * Bleed works on the straight form only: ToSurface multiplies by alpha, which turns the colours it
 * gave to transparent pixels back to zero.
 */
#include "tools/art/Raster.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace ArtTool {
namespace fs = std::filesystem;

Image ToImage(cairo_surface_t* surface) {
    // Drawing may still be pending, so flush before the pixel memory is read.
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
            // Leaves the zeros from assign in place and avoids dividing by zero below.
            if (a == 0) continue;
            const unsigned r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
            // Undoes the premultiplication with rounding: r = 64 at a = 128 gives 16384 / 128 =
            // 128. The min guards the byte against a component larger than its alpha.
            o[0] = static_cast<std::uint8_t>(std::min(255u, (r * 255 + a / 2) / a));
            o[1] = static_cast<std::uint8_t>(std::min(255u, (g * 255 + a / 2) / a));
            o[2] = static_cast<std::uint8_t>(std::min(255u, (b * 255 + a / 2) / a));
            o[3] = static_cast<std::uint8_t>(a);
        }
    }
    return img;
}

void Bleed(Image& img, int passes) {
    const int w = img.width, h = img.height;
    std::vector<std::uint8_t> known(static_cast<std::size_t>(w) * h);
    for (std::size_t i = 0; i < known.size(); ++i) known[i] = img.rgba[i * 4 + 3] != 0;
    for (int pass = 0; pass < passes; ++pass) {
        // Newly coloured pixels count only from the next pass. Marking them in known at once would
        // smear colour along the scan direction instead of growing one pixel per pass.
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
                // Rounded average of the known neighbours, so 10 and 13 give 12. Alpha stays 0, so
                // the pixel remains invisible.
                for (int c = 0; c < 3; ++c) img.rgba[i * 4 + c] = static_cast<std::uint8_t>((sum[c] + n / 2) / n);
                next[i] = 1;
            }
        }
        known.swap(next);
    }
}

cairo_surface_t* ToSurface(const Image& img) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, img.width, img.height);
    const int stride = cairo_image_surface_get_stride(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    for (int y = 0; y < img.height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
        for (int x = 0; x < img.width; ++x) {
            const std::uint8_t* p = &img.rgba[(static_cast<std::size_t>(y) * img.width + x) * 4];
            const unsigned a = p[3];
            const unsigned r = (p[0] * a + 127) / 255, g = (p[1] * a + 127) / 255, b = (p[2] * a + 127) / 255;
            // Cairo stores each pixel as a native 32-bit word, so shifts are right on either byte
            // order.
            row[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    // Tells cairo that the pixels were changed behind its back.
    cairo_surface_mark_dirty(s);
    return s;
}

void WritePng(const fs::path& path, const Image& image) {
    // This is a global of the library, so it also applies to later PNG writes.
    stbi_write_png_compression_level = 8;
    if (!stbi_write_png(path.string().c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
        throw std::runtime_error("cannot write '" + path.generic_string() + "'");
    }
}

}  // namespace ArtTool
