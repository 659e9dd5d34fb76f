#pragma once
// Watches a run for what should leave its input behind: an error line (the capture is written once,
// after the frame that logged it) and, where asked, a stall (no progress in the level for
// STALL_SECONDS of game time), which also ends the run. The capture is the drivers' FaultCapture;
// each one written is named in the log.

#include <string>

namespace Autoplay {

class LevelProgress;

class FaultWatch {
public:
    static constexpr float STALL_SECONDS = 60.0f;

    explicit FaultWatch(bool watchStalls);
    ~FaultWatch();
    FaultWatch(const FaultWatch&) = delete;
    FaultWatch& operator=(const FaultWatch&) = delete;

    // After a frame: writes a capture that is due; true when the run stalled and ends here.
    // `where` describes the player's situation for the stall's line (may be empty).
    bool AfterFrame(const LevelProgress& progress, const std::string& where);
    bool Stalled() const { return stalled; }

private:
    void Capture(const std::string& why);

    bool watchStalls;
    bool errorSeen = false;
    bool captured = false;
    bool stalled = false;
    int sinkId;
};

}  // namespace Autoplay
