#include "game/animation/CLZF2.h"

#include <algorithm>
#include <cerrno>
#include <vector>

#include <lzf.h>

#include "game/animation/AnimLoadError.h"

namespace V_AnimationSystem {
namespace {
// Output never grows past this (the largest content file there is; stored animations are a few
// kilobytes): a small hostile stream that expands to more is refused, not chased.
constexpr std::size_t MAX_OUTPUT = CLZF2::MAX_OUTPUT_BYTES;
}  // namespace

std::string CLZF2::Compress(const std::string& inputBytes) {
    if (inputBytes.empty()) return {};
    std::vector<char> out(inputBytes.size() * 2 + 64);
    while (true) {
        unsigned int written = lzf_compress(inputBytes.data(), static_cast<unsigned int>(inputBytes.size()), out.data(),
                                            static_cast<unsigned int>(out.size()));
        if (written != 0) return std::string(out.data(), written);
        out.resize(out.size() * 2);
    }
}

std::string CLZF2::Decompress(const std::string& inputBytes) {
    if (inputBytes.empty()) return {};
    std::vector<char> out(std::min(inputBytes.size() * 2, MAX_OUTPUT));
    while (true) {
        errno = 0;
        unsigned int written = lzf_decompress(inputBytes.data(), static_cast<unsigned int>(inputBytes.size()), out.data(),
                                              static_cast<unsigned int>(out.size()));
        if (written != 0) return std::string(out.data(), written);
        if (errno != E2BIG) throw AnimLoadError("compressed data is corrupt");
        if (out.size() >= MAX_OUTPUT) throw AnimLoadError("compressed data expands beyond the size limit of 16 MiB");
        out.resize(std::min(out.size() * 2, MAX_OUTPUT));
    }
}

}  // namespace V_AnimationSystem
