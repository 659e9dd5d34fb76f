#pragma once
// Measurements on 16-bit clips, in fractions of full scale, for checking generated sound.

#include <cstdint>
#include <vector>

namespace SoundCheck {

double Peak(const std::vector<std::int16_t>& samples);
double Rms(const std::vector<std::int16_t>& samples);
double Mean(const std::vector<std::int16_t>& samples);
double Decibels(double fraction);
// Sign changes per second, a rough pitch measure for a clean tone.
double ZeroCrossingRate(const std::vector<double>& samples, int sampleRate);
// Normalised correlation at lag zero of the first differences of two clips, over their common
// length. Differencing weights the mid and high range, where the ear tells takes apart, over
// the sub-bass that dominates a raw correlation of thuds.
double DifferenceCorrelation(const std::vector<std::int16_t>& a, const std::vector<std::int16_t>& b);
// Share of the energy that a one-pole low-pass at `hertz` keeps.
double LowShare(const std::vector<std::int16_t>& samples, int sampleRate, double hertz);

}  // namespace SoundCheck
