/*
 * Clamps the distance into the source's range, turns it into a gain from 0 to 1, then blends that
 * gain with the flat gain 1.
 */
#include "engine/audio/Rolloff.h"

#include <algorithm>

namespace Engine {

float DistanceGain(AudioRolloffMode mode, float distance, float minDistance, float maxDistance) {
    float lo = std::max(minDistance, 0.0f);
    float hi = std::max(maxDistance, lo);
    float d = std::clamp(distance, lo, hi);
    // Equal bounds give 1 instead of dividing by zero.
    if (mode == AudioRolloffMode::Linear) return hi > lo ? 1.0f - (d - lo) / (hi - lo) : 1.0f;
    return d > 0.0f ? lo / d : 1.0f;
}

float BlendedGain(AudioRolloffMode mode, float spatialBlend, float distance, float minDistance, float maxDistance) {
    float blend = std::clamp(spatialBlend, 0.0f, 1.0f);
    return 1.0f + (DistanceGain(mode, distance, minDistance, maxDistance) - 1.0f) * blend;
}

}  // namespace Engine
