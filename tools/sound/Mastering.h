#pragma once
// The finishing every clip gets: DC removed, short fades at both ends so no clip starts or stops
// with a click, the peak set to -1 dBFS, then 16-bit samples.

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace SoundTool {

constexpr double PEAK_DBFS = -1.0;
constexpr double FADE_IN_SECONDS = 0.002;
constexpr double FADE_OUT_SECONDS = 0.005;

class SilentClipError : public std::runtime_error {
public:
    SilentClipError() : std::runtime_error("renders silence (check gains, envelopes and start times)") {}
};

// Throws SilentClipError when nothing is left to level.
std::vector<std::int16_t> Master(std::vector<double> samples, int sampleRate);
// The same for a loop: the high-pass runs as if the loop had already played once (so its end
// leads into its start without a step) and there are no fades.
std::vector<std::int16_t> MasterLoop(std::vector<double> samples, int sampleRate);

}  // namespace SoundTool
