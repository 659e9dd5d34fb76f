/*
 * Groups the frames of a run into visits, one for each unbroken stretch in the same scene, and
 * writes them as JSON. FrameStarts must come before FrameEnded in a frame, since it opens the
 * visit that FrameEnded counts into.
 */
#include "app/drivers/FrameTimings.h"

#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/scene/SceneManager.h"

namespace Engine {

double FrameTimings::NowMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

void FrameTimings::FrameStarts() {
    const double now = NowMs();
    const std::string& scene = SceneManager::ActiveSceneName();
    // Coming back to an earlier scene opens a new visit, while reloading the active scene under
    // the same name continues the current one.
    if (visits.empty() || visits.back().scene != scene) {
        visits.push_back({scene, now, 0.0, now, 0});
    }
    visits.back().lastFrameStartMs = now;
}

void FrameTimings::FrameEnded() {
    if (visits.empty()) return;
    Visit& visit = visits.back();
    // Only the visit's first frame sets the shown time; later ones just raise the count.
    if (visit.frames++ == 0) visit.firstFrameShownMs = NowMs();
}

bool FrameTimings::Write(const std::string& path, std::string& error) const {
    nlohmann::json out = {{"clock", "monotonic"}, {"mainEnteredMs", mainEnteredMs}, {"visits", nlohmann::json::array()}};
    for (const Visit& v : visits)
        out["visits"].push_back({{"scene", v.scene},
                                 {"firstFrameStartMs", v.firstFrameStartMs},
                                 {"firstFrameShownMs", v.firstFrameShownMs},
                                 {"lastFrameStartMs", v.lastFrameStartMs},
                                 {"frames", v.frames}});
    std::ofstream file(path);
    file << out.dump(1) << '\n';
    // A file that could not be opened also fails here, because the stream keeps its error state.
    if (!file.flush()) {
        error = "cannot write the timings " + path;
        return false;
    }
    return true;
}

}  // namespace Engine
