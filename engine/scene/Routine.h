#pragma once
// Routines: work spread over frames as a step function that says what to wait for next.
// A step returns Wait::NextFrame(), Wait::Until(predicate), Wait::RealSeconds(s),
// Wait::Seconds(s) (game time) or Wait::Done().

#include <functional>

namespace Engine {

struct Wait {
    enum class Kind { NextFrame, Until, RealSeconds, GameSeconds, Done };
    Kind kind = Kind::Done;
    float seconds = 0.0f;
    std::function<bool()> predicate;

    static Wait NextFrame() { return {Kind::NextFrame, 0.0f, {}}; }
    static Wait Done() { return {Kind::Done, 0.0f, {}}; }
    static Wait Until(std::function<bool()> predicate) { return {Kind::Until, 0.0f, std::move(predicate)}; }
    static Wait RealSeconds(float seconds) { return {Kind::RealSeconds, seconds, {}}; }
    static Wait Seconds(float seconds) { return {Kind::GameSeconds, seconds, {}}; }
};

using RoutineStep = std::function<Wait()>;
using RoutineId = int;

}  // namespace Engine
