// Frame loop with 10,000 objects carrying a trivial per-frame component (time and heap allocations
// per frame in steady state), and loading a scene of 2,000 objects from JSON.

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/support/Figures.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/TempContent.h"

using namespace Engine;
using Clock = std::chrono::steady_clock;

namespace {

// Minimal per-frame work: one read and one write of the local angle. The speed is added once per
// update without scaling by elapsed time, so it means angle per frame.
class Spinner : public Component {
    ROLLFIRE_COMPONENT(Spinner)
public:
    float speed = 1.0f;
    void OnUpdate() override {
        Transform& t = GetTransform();
        t.SetLocalAngle(t.LocalAngle() + speed);
    }
};

bool Wanted(const char* figure) {
    const char* filter = std::getenv("BENCH_FILTER");
    // Matching is by substring: "frame_loop" selects both frame loop figures but not the scene
    // load, and "bench_core" selects all of them.
    return filter == nullptr || filter[0] == '\0' || std::string(figure).find(filter) != std::string::npos ||
           std::string("bench_core").find(filter) != std::string::npos;
}

double MicrosSince(Clock::time_point start) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

void FrameLoop() {
    Runtime runtime;
    // Created while the runtime above is alive, since no world is passed to Create.
    for (int i = 0; i < 10000; ++i) SceneObject::Create("spinner")->AddComponent<Spinner>();
    for (int i = 0; i < 30; ++i) runtime.Frame(1.0f / 60.0f);  // warm up: first-frame steps, merged lists
    const int frames = 600;
    std::vector<double> samples;
    // Room for all 600 samples is taken before counting starts, so push_back below never allocates
    // inside the scope.
    samples.reserve(frames);
    AllocationCounter::Scope allocations;
    for (int i = 0; i < frames; ++i) {
        auto start = Clock::now();
        runtime.Frame(1.0f / 60.0f);
        samples.push_back(MicrosSince(start));
    }
    // Averaged, where the time is a median: a single allocation in one of the 600 frames still
    // shows, as about 0.0017.
    double allocsPerFrame = static_cast<double>(allocations.Allocations()) / frames;
    Bench::RecordFigure("frame_loop_10k_objects_us_per_frame", Bench::Median(samples), "us");
    Bench::RecordFigure("frame_loop_allocs_per_frame", allocsPerFrame, "allocations");
}

std::string SceneOf2000Objects() {
    std::string objects;
    // 500 roots with three children each: 2,000 objects, each with a component and its field.
    for (int i = 0; i < 500; ++i) {
        // JSON allows no trailing comma, so the separator goes before each object except the
        // first. The children below follow the same rule.
        if (i) objects += ",";
        objects += "{\"name\": \"root" + std::to_string(i) + "\", \"position\": [" + std::to_string(i) + ", 2, 0], " +
                   "\"components\": [{\"type\": \"Spinner\", \"speed\": 0.5}], \"children\": [";
        for (int k = 0; k < 3; ++k)
            objects += std::string(k ? "," : "") + "{\"name\": \"child" + std::to_string(k) +
                       "\", \"rotation\": 30, \"components\": [{\"type\": \"Spinner\", \"speed\": 2}]}";
        objects += "]}";
    }
    return "{\"objects\": [" + objects + "]}";
}

// The name given to LoadSceneNow pairs with the file written to scenes/Bench.json. The text is
// built and written once, before the clock starts, so only loading is timed. The 15 loads share
// one runtime, so later ones run where the scene has been loaded before.
void SceneLoad() {
    TestSupport::TempContent content;
    content.Write("scenes/Bench.json", SceneOf2000Objects());
    Runtime runtime;
    std::vector<double> samples;
    for (int i = 0; i < 15; ++i) {
        std::string error;
        auto start = Clock::now();
        // A failed load ends the process with status 1 before its sample is stored, so no figure
        // is recorded from an incomplete set.
        if (!SceneManager::LoadSceneNow("Bench", error)) {
            Log::Error(error);
            std::exit(1);
        }
        samples.push_back(MicrosSince(start) / 1000.0);
    }
    Bench::RecordFigure("scene_load_2k_objects_ms", Bench::Median(samples), "ms");
}

}  // namespace

int main() {
    Log::SetConsoleEnabled(false);
    // Must come before SceneLoad: the generated JSON names the type "Spinner" and its "speed"
    // field, giving 0.5 to roots and 2 to children in place of the default 1.
    ComponentRegistry::Register<Spinner>().Field("speed", &Spinner::speed);
    // The loop measures time and allocations together and records both, even when the filter names
    // only one.
    if (Wanted("frame_loop_10k_objects_us_per_frame") || Wanted("frame_loop_allocs_per_frame")) FrameLoop();
    if (Wanted("scene_load_2k_objects_ms")) SceneLoad();
    return 0;
}
