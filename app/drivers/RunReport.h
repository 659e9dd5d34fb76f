#pragma once
// The JSON report of a run: active scene, frames, game time, time scale, every log line in order,
// and every live scene object with its path, active flag, world position and rotation, and its
// components (type, enabled, and whatever state they report); with a level played, its progress
// ("levelProgress": goal, keys, battles, boss, deaths, milestones; app/autoplay/LevelProgress).

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace Engine {

nlohmann::json BuildRunReport(const World& world, long frames, const std::vector<LogLine>& log,
                              const nlohmann::json& levelProgress = nullptr);
// Writes the report through Engine::AtomicFile; false, with `error` set, when it cannot be written.
bool WriteRunReport(const std::string& path, const nlohmann::json& report, std::string& error);

}  // namespace Engine
