/*
 * Turns logged errors and stalls into input captures: a log sink only raises a flag, AfterFrame
 * acts on it once the frame is over, and Capture limits how often a file is written.
 */
#include "app/autoplay/FaultWatch.h"

#include "app/autoplay/LevelProgress.h"
#include "app/drivers/FaultCapture.h"
#include "engine/core/Log.h"

namespace Autoplay {

FaultWatch::FaultWatch(bool watchStalls) : watchStalls(watchStalls) {
    sinkId = Engine::Log::AddSink([this](const Engine::LogLine& line) {
        if (line.level == Engine::LogLevel::Error) errorSeen = true;
    });
}

// The sink holds this object's address, so it must not outlive the object.
FaultWatch::~FaultWatch() { Engine::Log::RemoveSink(sinkId); }

bool FaultWatch::AfterFrame(const LevelProgress& progress, const std::string& where) {
    if (watchStalls && progress.SecondsWithoutProgress() >= STALL_SECONDS) {
        stalled = true;
        captured = false;  // a later capture than one an error line made
        Engine::Log::Error("Stalled: no progress in the level for " + std::to_string(static_cast<int>(STALL_SECONDS)) +
                           " s of game time" + (where.empty() ? std::string() : " (" + where + ")"));
        Capture("stall");
        return true;
    }
    // errorSeen is not cleared, so an error logged before capturing is armed is still captured
    // after a later frame.
    if (errorSeen) Capture("error line");
    return false;
}

void FaultWatch::Capture(const std::string& why) {
    namespace FaultCapture = Engine::FaultCapture;
    if (captured || !FaultCapture::Armed()) return;
    // Set before writing, so a failed write is warned about once and not retried after the next
    // frame.
    captured = true;
    if (FaultCapture::Write())
        Engine::Log::Info("Input capture (" + why + "): " + std::string(FaultCapture::Path()));
    else
        Engine::Log::Warning("Input capture (" + why + ") could not be written to " + std::string(FaultCapture::Path()));
}

}  // namespace Autoplay
