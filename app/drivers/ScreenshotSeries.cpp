/*
 * Adds up game time after every frame and captures a PNG when the next multiple of the interval is
 * reached. Prepare makes the folder that PathOf builds on, so it goes before the first AfterFrame.
 * A failed capture or the shot limit sets `stopped`, which ends the series for good and keeps the
 * warning to one.
 */
#include "app/drivers/ScreenshotSeries.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSystem.h"

namespace Engine {

bool ScreenshotSeries::Prepare(std::string& error) const {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec || !std::filesystem::is_directory(folder, ec)) {
        error = "--screenshot-dir: cannot make the folder " + folder;
        return false;
    }
    return true;
}

std::string ScreenshotSeries::PathOf(int index) const {
    char name[32];
    std::snprintf(name, sizeof name, "shot-%04d.png", index);
    return (std::filesystem::path(folder) / name).string();
}

void ScreenshotSeries::AfterFrame() {
    if (stopped) return;
    gameTime += Time::DeltaTime();
    // Shot n is due at n * every counted from zero, so late frames add no drift: every = 2 gives
    // 2, 4, 6. A frame takes one shot at most; a backlog is worked off one per frame.
    if (gameTime < every * (taken + 1)) return;
    if (taken == MAX_SHOTS) {
        Log::Warning("Screenshot series: stopped after " + std::to_string(MAX_SHOTS) + " shots");
        stopped = true;
        return;
    }
    const std::string path = PathOf(taken + 1);
    if (!Renderer::CaptureScreenshot(path)) {
        Log::Warning("Screenshot series: no shot could be taken (" + path + "); the series stops");
        stopped = true;
        return;
    }
    ++taken;
}

}  // namespace Engine
