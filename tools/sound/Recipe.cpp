/*
 * Works out the curves of a recipe at a moment in seconds: where a glide stands, how loud an
 * envelope is, and from when that envelope can be treated as silent.
 */
#include "tools/sound/Recipe.h"

#include <cmath>

namespace SoundTool {
namespace {
// Level reached by a percussive decay at its nominal decay time: -60 dB.
constexpr double DECAY_FLOOR_EXPONENT = -3.0;
// A percussive envelope is cut once it is 90 dB down.
constexpr double DECAY_CUT_FACTOR = 1.5;
}  // namespace

double Glide::At(double t) const {
    if (t <= delay || time <= 0.0) return t <= delay ? from : to;
    double k = (t - delay) / time;
    if (k >= 1.0) return to;
    // The geometric path needs both ends above zero, so other pairs take the straight line. From
    // 400 to 100, halfway gives 400 * 0.25^0.5 = 200 instead of 250.
    if (linear || from <= 0.0 || to <= 0.0) return from + (to - from) * k;
    return from * std::pow(to / from, k);
}

double Envelope::At(double t) const {
    if (t < 0.0) return 0.0;
    if (!points.empty()) {
        if (t <= points.front().time) return points.front().level;
        for (std::size_t i = 1; i < points.size(); ++i) {
            const Point& a = points[i - 1];
            const Point& b = points[i];
            if (t <= b.time) {
                double span = b.time - a.time;
                return span <= 0.0 ? b.level : a.level + (b.level - a.level) * (t - a.time) / span;
            }
        }
        return points.back().level;
    }
    // With an attack of 0 this test fails for t >= 0, so nothing is divided by zero.
    if (t < attack) return t / attack;
    if (t < attack + hold) return 1.0;
    return std::pow(10.0, DECAY_FLOOR_EXPONENT * (t - attack - hold) / decay);
}

double Envelope::End() const {
    // A last level other than zero is held for good, so there is no end.
    if (!points.empty()) return points.back().level == 0.0 ? points.back().time : INFINITY;
    return attack + hold + decay * DECAY_CUT_FACTOR;
}

}  // namespace SoundTool
