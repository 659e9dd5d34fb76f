/*
 * Listens to the log and keeps the text of the first error that begins with the scene-load prefix.
 */
#include "app/drivers/SceneLoadWatch.h"

#include "engine/core/Log.h"

namespace Engine {
namespace {
const std::string FAILURE_PREFIX = "Scene load failed: ";
}

SceneLoadWatch::SceneLoadWatch() {
    sinkId = Log::AddSink([this](const LogLine& line) {
        if (reason.empty() && line.level == LogLevel::Error && line.text.rfind(FAILURE_PREFIX, 0) == 0)
            reason = line.text.substr(FAILURE_PREFIX.size());
    });
}

// The sink captures `this`, so it must not outlive the object.
SceneLoadWatch::~SceneLoadWatch() { Log::RemoveSink(sinkId); }

}  // namespace Engine
