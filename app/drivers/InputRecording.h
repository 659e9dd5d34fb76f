#pragma once
// A run's input log: every input event the driver applied, per frame, with the random seed and the frame
// time, written in the input-script format (`rollfire --record`) and read back to replay the run
// exactly (`rollfire --replay`).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/input/InputScript.h"

namespace Engine {

class InputRecording {
public:
    InputRecording(std::uint64_t seed, float frameTime) : seed(seed), frameTime(frameTime) {}

    // Adds the events `script` applies at `frame` (called by a driver once per frame, after applying).
    void Take(long frame, const InputScript& script);
    // Adds one event applied by other means (compact JSON with its "frame"), in the order applied.
    void Add(const std::string& eventJson) { events.push_back(eventJson); }
    // Writes the log of a run of `frames` frames; false with `error` set when it cannot be written.
    bool Write(const std::string& path, long frames, std::string& error) const;

private:
    std::uint64_t seed;
    float frameTime;
    std::vector<std::string> events;  // compact JSON objects, each with its "frame"
};

// A recorded run read back: what to seed, step and apply to play it again.
struct Replay {
    std::uint64_t seed = 0;
    float frameTime = 0.0f;
    long frames = 0;
    InputScript script;
};

// The bounds a replay's own values are checked against (those of the options they stand for).
struct ReplayBounds {
    double minFrameTime;
    double maxFrameTime;
    long maxFrames;
};

// Reads a recording; false with `error` naming the file and the bad field.
bool LoadReplay(const std::string& path, const ReplayBounds& bounds, Replay& out, std::string& error);
// The same for a recording's text, read from `path`.
bool ParseReplay(const std::string& text, const std::string& path, const ReplayBounds& bounds, Replay& out,
                 std::string& error);

}  // namespace Engine
