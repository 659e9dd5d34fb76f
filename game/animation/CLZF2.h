#pragma once
// LZF compression of animation text (the published LZF format; no header, no stored length).

#include <string>

namespace V_AnimationSystem {

class CLZF2 {
public:
    static constexpr int HLOG = 14;
    static constexpr int HSIZE = 1 << HLOG;
    static constexpr int MAX_LIT = 1 << 5;
    static constexpr int MAX_OFF = 1 << 13;
    static constexpr int MAX_REF = (1 << 8) + (1 << 3);

    // Bytes in, bytes out; an empty input gives an empty output.
    static std::string Compress(const std::string& inputBytes);
    // Throws AnimLoadError on data that is not valid LZF.
    static std::string Decompress(const std::string& inputBytes);
};

}  // namespace V_AnimationSystem
