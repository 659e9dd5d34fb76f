#include "game/animation/V_Animation.h"

#include "game/animation/UVType.h"
#include "game/animation/UnitAnim.h"
#include "game/animation/UnitAnimType.h"

namespace V_AnimationSystem {
namespace {
bool isInit = false;
}  // namespace

// Numbers are written and read in the "C" form (point as decimal separator) whatever the locale,
// because the program never changes the C library's numeric locale.
void V_Animation::Init() {
    if (isInit) return;
    isInit = true;
    UVType::Init();
    UnitAnim::Init();
    UnitAnimType::Init();
}

bool V_Animation::IsInit() { return isInit; }

void V_Animation::Shutdown() {
    isInit = false;
    UnitAnim::ClearRegistry();
    UnitAnimType::ClearRegistry();
}

}  // namespace V_AnimationSystem
