#pragma once
// How loud a source is at a distance from the listener, as OpenAL's clamped distance models
// compute it with a roll-off factor of 1 (distance clamped to minDistance … maxDistance first):
//   Linear       (AL_LINEAR_DISTANCE_CLAMPED)  1 − (d − min) / (max − min): full up to min, silent at max
//   Logarithmic  (AL_INVERSE_DISTANCE_CLAMPED) min / d: halves with each doubling beyond min
// A spatial blend between 0 (flat, heard the same everywhere) and 1 (fully placed) mixes the flat
// gain 1 with the distance gain.

namespace Engine {

enum class AudioRolloffMode { Logarithmic, Linear };

float DistanceGain(AudioRolloffMode mode, float distance, float minDistance, float maxDistance);
float BlendedGain(AudioRolloffMode mode, float spatialBlend, float distance, float minDistance, float maxDistance);

}  // namespace Engine
