#pragma once
// LZF compression of animation text (the published LZF format; no header, no stored length).

#include <cstddef>
#include <string>

namespace V_AnimationSystem {

class CLZF2 {
public:
    static constexpr int HLOG = 14;
    static constexpr int HSIZE = 1 << HLOG;
    static constexpr int MAX_LIT = 1 << 5;
    static constexpr int MAX_OFF = 1 << 13;
    static constexpr int MAX_REF = (1 << 8) + (1 << 3);
    // The most a stream may expand to.
    static constexpr std::size_t MAX_OUTPUT_BYTES = std::size_t{16} << 20;

    // Bytes in, bytes out; an empty input gives an empty output.
    static std::string Compress(const std::string& inputBytes);
    // Throws AnimLoadError on data that is not valid LZF or expands beyond MAX_OUTPUT_BYTES.
    static std::string Decompress(const std::string& inputBytes);
};

}  // namespace V_AnimationSystem
