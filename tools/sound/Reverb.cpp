#include "tools/sound/Reverb.h"

#include <cmath>
#include <cstddef>

namespace SoundTool {
namespace {
// Delay lengths in samples at 44.1 kHz, mutually prime so that their echoes do not line up.
constexpr int COMB_LENGTHS[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr int ALLPASS_LENGTHS[] = {556, 441, 341, 225};
constexpr double REFERENCE_RATE = 44100.0;
constexpr double ALLPASS_FEEDBACK = 0.5;

class DelayLine {
public:
    explicit DelayLine(int length) : buffer(static_cast<std::size_t>(length), 0.0) {}
    double Front() const { return buffer[index]; }
    void Push(double x) {
        buffer[index] = x;
        index = (index + 1) % buffer.size();
    }

private:
    std::vector<double> buffer;
    std::size_t index = 0;
};

int Scaled(int length, double sampleRate, double size) {
    return static_cast<int>(std::lround(length * sampleRate / REFERENCE_RATE * (0.5 + size)));
}
}  // namespace

void ApplyReverb(const Reverb& reverb, double sampleRate, std::vector<double>& samples) {
    if (reverb.mix <= 0.0) return;
    double feedback = 0.7 + 0.28 * reverb.size;
    std::vector<DelayLine> combs;
    std::vector<double> lowpass(std::size(COMB_LENGTHS), 0.0);
    for (int length : COMB_LENGTHS) combs.emplace_back(Scaled(length, sampleRate, reverb.size));
    std::vector<DelayLine> allpasses;
    for (int length : ALLPASS_LENGTHS) allpasses.emplace_back(Scaled(length, sampleRate, reverb.size));

    for (double& sample : samples) {
        double wet = 0.0;
        for (std::size_t c = 0; c < combs.size(); ++c) {
            double out = combs[c].Front();
            lowpass[c] = out * (1.0 - reverb.damping) + lowpass[c] * reverb.damping;
            // Feeding in (1 - feedback) of the input gives each comb unity gain at low
            // frequencies, so that `mix` weighs a wet signal about as loud as the dry one.
            combs[c].Push(sample * (1.0 - feedback) + lowpass[c] * feedback);
            wet += out;
        }
        wet /= static_cast<double>(combs.size());
        for (DelayLine& allpass : allpasses) {
            double delayed = allpass.Front();
            allpass.Push(wet + delayed * ALLPASS_FEEDBACK);
            wet = delayed - wet;
        }
        sample = sample * (1.0 - reverb.mix) + wet * reverb.mix;
    }
}

}  // namespace SoundTool
