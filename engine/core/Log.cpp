/*
 * Fans each logged line out to the console and then to the sinks, in the order they were added.
 * The sink list, the id counter and the console switch sit in one process-wide state, which the
 * static methods share without locking. LogCapture is itself a sink, registered for as long as it
 * lives.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <utility>

namespace Engine {
namespace {

struct SinkEntry {
    int id;
    Log::Sink sink;
};

struct LogState {
    std::vector<SinkEntry> sinks;
    int nextId = 1;
    bool console = true;
};

// Built on first use, so code that logs during static initialisation finds it ready.
LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

void Log::Write(LogLevel level, const std::string& text) {
    LogState& state = State();
    if (state.console) {
        std::FILE* stream = level == LogLevel::Info ? stdout : stderr;
        if (level == LogLevel::Info) std::fprintf(stream, "%s\n", text.c_str());
        else std::fprintf(stream, "[%s] %s\n", LevelName(level), text.c_str());
    }
    LogLine line{level, text};
    // Index loop: a sink may add or remove sinks while it runs.
    for (std::size_t i = 0; i < state.sinks.size(); ++i) {
        // Called through a copy, since a sink that removes itself or adds another can destroy or
        // move the stored one mid-call.
        Sink sink = state.sinks[i].sink;
        sink(line);
    }
}

void Log::Info(const std::string& text) { Write(LogLevel::Info, text); }
void Log::Warning(const std::string& text) { Write(LogLevel::Warning, text); }
void Log::Error(const std::string& text) { Write(LogLevel::Error, text); }

int Log::AddSink(Sink sink) {
    LogState& state = State();
    int id = state.nextId++;
    state.sinks.push_back({id, std::move(sink)});
    return id;
}

void Log::RemoveSink(int id) {
    auto& sinks = State().sinks;
    for (auto it = sinks.begin(); it != sinks.end(); ++it) {
        if (it->id == id) {
            sinks.erase(it);
            return;
        }
    }
}

void Log::SetConsoleEnabled(bool enabled) { State().console = enabled; }

// The sink holds `this`, so the destructor must remove it before `lines` is gone.
LogCapture::LogCapture() : sinkId(Log::AddSink([this](const LogLine& line) { lines.push_back(line); })) {}
LogCapture::~LogCapture() { Log::RemoveSink(sinkId); }

bool LogCapture::Contains(const std::string& fragment) const { return Count(fragment) > 0; }

// Counts matching lines, so a fragment found twice in one line counts once.
int LogCapture::Count(const std::string& fragment) const {
    int count = 0;
    for (const LogLine& line : lines)
        if (line.text.find(fragment) != std::string::npos) ++count;
    return count;
}

}  // namespace Engine
