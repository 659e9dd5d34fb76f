#pragma once
// The input of a run kept to be written when the run fails: a fixed ring of the input events
// applied (8 MiB of compact JSON: the whole run of a level, or the last stretch of a longer one, far
// more than the last 30 s), written beside the report as an input recording that `--replay` reads
// (`<report>.last30s.json`) on a stall, on an error line, or on a fatal signal. The signal path
// writes with write(2) from the pre-serialised ring only, so it is safe inside a signal handler.

#include <cstdint>
#include <string>

#include "engine/input/InputScript.h"

namespace Engine {

namespace FaultCapture {

inline constexpr std::size_t CAPACITY = std::size_t{8} << 20;
inline constexpr const char* SUFFIX = ".last30s.json";

// Starts keeping the run's input for a capture at `path`, with the run's random seed and frame
// time, and installs the fatal-signal handlers (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT). A path
// longer than 4000 bytes is refused (false).
bool Arm(const std::string& path, std::uint64_t seed, float frameTime);
// Stops keeping input, restores the signal handlers and forgets what was kept.
void Disarm();
bool Armed();
const char* Path();

// Keeps one applied event (compact JSON with its "frame"); the oldest go when the ring is full.
void Add(const std::string& eventJson);
// Keeps the events `script` applies at `frame`.
void Take(long frame, const InputScript& script);
// The number of frames run (or begun) so far: the capture's "frames".
void SetFrames(long frames);

// Writes the capture now; false when it cannot be written.
bool Write();

}  // namespace FaultCapture

}  // namespace Engine
