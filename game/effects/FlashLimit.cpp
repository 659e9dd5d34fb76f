#include "game/effects/FlashLimit.h"

#include <array>

#include "engine/core/SceneState.h"
#include "engine/core/Time.h"
#include "game/settings/GameSettings.h"

namespace FlashLimit {
namespace {
// The start times of the last flashes shown, oldest first (real time: a slowed game flashes no faster).
struct Recent {
    std::array<float, MAX_PER_SECOND> times{};
    int count = 0;
};
Engine::SceneLocal<Recent> recent;
}  // namespace

bool Reduced() { return PlayerSettings::ReduceFlashing(); }

float Request() {
    if (!Reduced()) return 1.0f;
    Recent& r = *recent;
    const float now = Engine::Time::RealtimeSinceStartup();
    if (r.count == MAX_PER_SECOND) {
        if (now - r.times[0] < 1.0f) return 0.0f;
        for (int i = 1; i < MAX_PER_SECOND; ++i) r.times[i - 1] = r.times[i];
        --r.count;
    }
    r.times[r.count++] = now;
    return SOFTENED;
}

}  // namespace FlashLimit
