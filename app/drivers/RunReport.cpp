/*
 * Turns the end state of a run into one JSON document and writes it to disk. Building only reads
 * the world, the log and the global scene and time state; components add their own details through
 * WriteReport.
 */
#include "app/drivers/RunReport.h"

#include "engine/core/AtomicFile.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"

namespace Engine {

nlohmann::json BuildRunReport(const World& world, long frames, const std::vector<LogLine>& log,
                              const nlohmann::json& levelProgress) {
    using nlohmann::json;
    json report;
    report["scene"] = SceneManager::ActiveSceneName();
    report["frames"] = frames;
    report["gameTime"] = Time::GameTime();
    report["timeScale"] = Time::TimeScale();
    json lines = json::array();
    for (const LogLine& line : log) lines.push_back({{"level", Log::LevelName(line.level)}, {"text", line.text}});
    report["log"] = std::move(lines);
    // Null means no progress was supplied, and the key is then left out instead of being written
    // as null.
    if (!levelProgress.is_null()) report["levelProgress"] = levelProgress;
    json objects = json::array();
    for (const auto& object : world.Objects()) {
        // Objects already marked for destruction may still be in the world's list, but are not
        // part of the reported state.
        if (object->IsDestroyRequested()) continue;
        const Transform& t = object->GetTransform();
        Vector3 p = t.Position();
        json components = json::array();
        for (const auto& c : object->Components()) {
            json entry = {{"type", c->TypeName()}, {"enabled", c->Enabled()}};
            json state = json::object();
            // Each component fills a fresh object, so its keys cannot clash with "type" and
            // "enabled" or with another component's. One that writes nothing gets no "state" key.
            c->WriteReport(state);
            if (!state.empty()) entry["state"] = std::move(state);
            components.push_back(std::move(entry));
        }
        objects.push_back({{"path", object->Path()},
                           {"active", object->ActiveInHierarchy()},
                           {"position", {p.x, p.y, p.z}},
                           {"rotation", t.Angle()},
                           {"components", std::move(components)}});
    }
    report["objects"] = std::move(objects);
    return report;
}

bool WriteRunReport(const std::string& path, const nlohmann::json& report, std::string& error) {
    return AtomicFile::Write(path, report.dump(2) + "\n", error);
}

}  // namespace Engine
