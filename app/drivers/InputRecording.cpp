/*
 * Collects a run's input events as ready-made JSON text and writes them behind a header, then
 * reads such a file back with its values checked. LoadReplay only fetches the text; ParseReplay
 * does the checking and hands the same text to the input script for its events.
 */
#include "app/drivers/InputRecording.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/AtomicFile.h"
#include "engine/core/JsonFile.h"
#include "engine/core/Resources.h"

namespace Engine {

void InputRecording::Take(long frame, const InputScript& script) {
    script.ForEachEventAt(frame, [this](const std::string& eventJson) { events.push_back(eventJson); });
}

bool InputRecording::Write(const std::string& path, long frames, std::string& error) const {
    // The header is written through the JSON library so that the random seed and the frame time read back
    // exactly (a float widened to double prints in full and narrows back to itself).
    nlohmann::json header = {{"seed", seed}, {"frameTime", static_cast<double>(frameTime)}, {"frames", frames}};
    std::string text = header.dump();
    text.pop_back();  // the closing brace: the events follow
    text += ",\n \"events\": [";
    // The comma goes before each event except the first, so no trailing comma is left, and a run
    // without events gives a valid empty array.
    for (std::size_t i = 0; i < events.size(); ++i) text += (i == 0 ? "\n  " : ",\n  ") + events[i];
    text += "\n]}\n";
    if (!AtomicFile::Write(path, text, error)) {
        error = "input recording: " + error;
        return false;
    }
    return true;
}

bool LoadReplay(const std::string& path, const ReplayBounds& bounds, Replay& out, std::string& error) {
    std::string text;
    if (!Resources::ReadFile(path, text, &error)) {
        error = path + ": input recording " + error;
        return false;
    }
    return ParseReplay(text, path, bounds, out, error);
}

// `out` is filled field by field as the checks pass, so after a false return it may hold a mix of
// new and old values.
bool ParseReplay(const std::string& text, const std::string& path, const ReplayBounds& bounds, Replay& out,
                 std::string& error) {
    nlohmann::json data;
    if (!JsonFile::Parse(text, path, data, error)) return false;
    auto fail = [&](const std::string& problem) {
        error = path + ": " + problem;
        return false;
    };
    if (!data.is_object()) return fail("an input recording is {\"seed\": N, \"frameTime\": S, \"frames\": N, \"events\": [...]}");
    // The sign is tested only for values not stored as unsigned, so a seed above the signed 64-bit
    // range passes without being converted.
    if (!data.contains("seed") || !data["seed"].is_number_integer() ||
        (!data["seed"].is_number_unsigned() && data["seed"].get<long long>() < 0))
        return fail("\"seed\" is a whole number from 0 to 2^64-1");
    out.seed = data["seed"].get<std::uint64_t>();
    // The bounds are narrowed to float like the value itself. As a double, 0.1 is slightly less
    // than 0.1f, so a frame time equal to a maximum of 0.1 would otherwise be refused.
    if (!data.contains("frameTime") || !JsonFile::ToFloat(data["frameTime"], out.frameTime) ||
        out.frameTime < static_cast<float>(bounds.minFrameTime) ||
        out.frameTime > static_cast<float>(bounds.maxFrameTime))
        return fail("\"frameTime\" is a number of seconds from " + std::to_string(bounds.minFrameTime) + " to " +
                    std::to_string(bounds.maxFrameTime));
    // A missing field becomes null and fails the integer test. Unsigned values are compared with
    // the maximum before the conversion to long long, so that conversion is only made on a number
    // that fits.
    const nlohmann::json& frames = data.contains("frames") ? data["frames"] : nlohmann::json();
    if (!frames.is_number_integer() || (frames.is_number_unsigned() && frames.get<std::uint64_t>() >
                                                                            static_cast<std::uint64_t>(bounds.maxFrames)) ||
        frames.get<long long>() < 1 || frames.get<long long>() > bounds.maxFrames)
        return fail("\"frames\" is a whole number from 1 to " + std::to_string(bounds.maxFrames));
    out.frames = static_cast<long>(frames.get<long long>());
    if (!out.script.Parse(text, error)) return fail(error);
    return true;
}

}  // namespace Engine
