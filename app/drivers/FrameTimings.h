#pragma once
// When each scene of a run was first drawn, for the start-up and loading figures (`rollfire
// --timings FILE`): per visit of a scene the start of its first frame, the moment that frame was
// over (drawn, the window swapped, the frame's end-of-frame work done), the start of its last frame
// (the frame in which a button that leaves the scene was pressed) and its frame count. Times are milliseconds of the
// system's monotonic clock, which a launcher reads too: the launcher's own reading before it
// started the process gives the time from process start.

#include <string>
#include <vector>

namespace Engine {

class FrameTimings {
public:
    struct Visit {
        std::string scene;
        double firstFrameStartMs = 0.0;
        double firstFrameShownMs = 0.0;
        double lastFrameStartMs = 0.0;
        long frames = 0;
    };

    // Milliseconds of the monotonic clock now.
    static double NowMs();

    // `mainEnteredMs`: when the program's main function began.
    explicit FrameTimings(double mainEnteredMs) : mainEnteredMs(mainEnteredMs) {}

    // Before a frame runs: the scene active now is the one the frame draws.
    void FrameStarts();
    // After the frame was drawn and shown.
    void FrameEnded();

    const std::vector<Visit>& Visits() const { return visits; }
    // {"clock": "monotonic", "mainEnteredMs", "visits": [{"scene", "firstFrameStartMs", ...}]};
    // false with `error` when the file cannot be written.
    bool Write(const std::string& path, std::string& error) const;

private:
    double mainEnteredMs;
    std::vector<Visit> visits;
};

}  // namespace Engine
