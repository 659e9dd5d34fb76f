#include "game/animation/CLZF2.h"

#include <cerrno>
#include <vector>

#include <lzf.h>

#include "game/animation/AnimLoadError.h"

namespace V_AnimationSystem {
namespace {
// Output never grows past this: a corrupt stream that claims more is refused, not chased.
constexpr std::size_t MAX_OUTPUT = std::size_t{1} << 28;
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
    std::vector<char> out(inputBytes.size() * 2);
    while (true) {
        errno = 0;
        unsigned int written = lzf_decompress(inputBytes.data(), static_cast<unsigned int>(inputBytes.size()), out.data(),
                                              static_cast<unsigned int>(out.size()));
        if (written != 0) return std::string(out.data(), written);
        if (errno != E2BIG) throw AnimLoadError("compressed data is corrupt");
        if (out.size() >= MAX_OUTPUT) throw AnimLoadError("compressed data expands beyond the size limit");
        out.resize(out.size() * 2);
    }
}

}  // namespace V_AnimationSystem
