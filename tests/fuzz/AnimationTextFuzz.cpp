// The stored text of an animation (what a container holds once decoded): fuzzed on its own, since
// mutations of a container rarely survive its Base64 and LZF layers to reach the text.
#include <string>

#include "game/animation/AnimLoadError.h"
#include "game/animation/UnitAnim.h"
#include "tests/fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        V_AnimationSystem::UnitAnim::Load(std::string(reinterpret_cast<const char*>(data), size));
    } catch (const V_AnimationSystem::AnimLoadError&) {
    }
    return 0;
}
