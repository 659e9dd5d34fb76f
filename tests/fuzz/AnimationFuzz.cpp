// Animation containers: header, Base64, LZF and the "#"-token text of an animation inside.

#include <string>

#include "game/animation/AnimLoadError.h"
#include "game/animation/SaveSystem.h"
#include "game/animation/UnitAnim.h"
#include "tests/fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace V_AnimationSystem;
    SaveSystem::FileData file;
    if (!SaveSystem::Load(std::string(reinterpret_cast<const char*>(data), size), file)) return 0;
    try {
        UnitAnim::Load(file.save);
    } catch (const AnimLoadError&) {
    }
    return 0;
}
