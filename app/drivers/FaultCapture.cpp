#include "app/drivers/FaultCapture.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

namespace Engine::FaultCapture {
namespace {

constexpr std::size_t MAX_PATH = 4000;
constexpr std::size_t MAX_HEADER = 256;
constexpr int SIGNALS[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr std::size_t SIGNAL_COUNT = sizeof SIGNALS / sizeof SIGNALS[0];

// Everything the signal handler reads lives here, sized at build time.
struct State {
    bool armed = false;
    char path[MAX_PATH + 1] = {};
    char header[MAX_HEADER] = {};  // up to "frames": (the count follows when written)
    std::size_t headerLength = 0;
    char* ring = nullptr;  // CAPACITY bytes, made by the first Arm
    // Events are stored one after another, each as ",\n  {...}" (compact JSON holds no raw line
    // break, so ",\n" marks the start of every event); `start` is the oldest event's first byte.
    std::size_t start = 0;
    std::size_t size = 0;
    bool fromStart = true;  // nothing has been dropped
    std::atomic<long> frames{0};
    struct sigaction previous[SIGNAL_COUNT];
    bool handlersInstalled = false;
};

State& S() {
    static State* state = new State;  // never freed (nor its ring): a signal may come during exit
    return *state;
}

#if !defined(__EMSCRIPTEN__)
constexpr std::size_t ALT_STACK_BYTES = 64 * 1024;
alignas(16) char altStack[ALT_STACK_BYTES];
#endif

bool WriteAll(int fd, const char* data, std::size_t length) {
    while (length > 0) {
        ssize_t n = ::write(fd, data, length);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        length -= static_cast<std::size_t>(n);
    }
    return true;
}

bool WriteText(int fd, const char* text) { return WriteAll(fd, text, std::strlen(text)); }

bool WriteNumber(int fd, long value) {
    char digits[24];
    std::size_t n = 0;
    unsigned long v = value < 0 ? 0UL : static_cast<unsigned long>(value);
    do {
        digits[sizeof digits - 1 - n++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v != 0 && n < sizeof digits);
    return WriteAll(fd, digits + sizeof digits - n, n);
}

// Writes the ring's bytes from `offset` (relative to the oldest event) to its end.
bool WriteRing(int fd, std::size_t offset) {
    State& s = S();
    if (offset >= s.size) return true;
    std::size_t from = (s.start + offset) % CAPACITY;
    std::size_t length = s.size - offset;
    std::size_t first = length < CAPACITY - from ? length : CAPACITY - from;
    return WriteAll(fd, s.ring + from, first) && WriteAll(fd, s.ring, length - first);
}

// Only async-signal-safe calls from here on.
bool WriteCapture() {
    State& s = S();
    if (!s.armed) return false;
    int fd = ::open(s.path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    long frames = s.frames.load();
    // The first event's leading comma is left out.
    bool ok = WriteAll(fd, s.header, s.headerLength) && WriteNumber(fd, frames < 1 ? 1 : frames) &&
              WriteText(fd, s.fromStart ? ",\"fromStart\":true" : ",\"fromStart\":false") &&
              WriteText(fd, ",\n \"events\": [") && WriteRing(fd, 1) && WriteText(fd, "\n]}\n");
    return ::close(fd) == 0 && ok;
}

void OnFatalSignal(int signal) {
    bool written = WriteCapture();
    WriteText(2, "rollfire: fatal signal ");
    WriteNumber(2, signal);
    if (written) {
        WriteText(2, ": the run's input is in ");
        WriteText(2, S().path);
    } else {
        WriteText(2, ": no input capture written");
    }
    WriteText(2, "\n");
    // SA_RESETHAND has put the default action back: raised again, the signal ends the process as it would have.
    ::raise(signal);
}

void InstallHandlers() {
    State& s = S();
    if (s.handlersInstalled) return;
#if !defined(__EMSCRIPTEN__)
    // A stack of its own, so that a stack overflow can still be reported. (A fault in the browser is
    // a trap of the page, not a signal: there is no such stack there.)
    stack_t stack{};
    stack.ss_sp = altStack;
    stack.ss_size = sizeof altStack;
    ::sigaltstack(&stack, nullptr);
#endif
    struct sigaction action {};
    action.sa_handler = OnFatalSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND | SA_ONSTACK;
    for (std::size_t i = 0; i < SIGNAL_COUNT; ++i) ::sigaction(SIGNALS[i], &action, &s.previous[i]);
    s.handlersInstalled = true;
}

void DropOldest() {
    State& s = S();
    // Past the ",\n" of the oldest event to the ",\n" of the next one.
    std::size_t skipped = 2;
    while (skipped + 1 < s.size) {
        if (s.ring[(s.start + skipped) % CAPACITY] == ',' && s.ring[(s.start + skipped + 1) % CAPACITY] == '\n') break;
        ++skipped;
    }
    if (skipped + 1 >= s.size) skipped = s.size;
    s.start = (s.start + skipped) % CAPACITY;
    s.size -= skipped;
    s.fromStart = false;
}

}  // namespace

bool Arm(const std::string& path, std::uint64_t seed, float frameTime) {
    State& s = S();
    if (path.empty() || path.size() > MAX_PATH) return false;
    std::memcpy(s.path, path.c_str(), path.size() + 1);
    // As the input recording writes it: the frame time in full, so that it reads back exactly.
    nlohmann::json header = {{"frameTime", static_cast<double>(frameTime)}, {"seed", seed}};
    std::string text = header.dump();
    text.pop_back();
    text += ",\"frames\":";
    if (text.size() >= MAX_HEADER) return false;
    std::memcpy(s.header, text.data(), text.size());
    s.headerLength = text.size();
    if (s.ring == nullptr) s.ring = new char[CAPACITY];
    s.start = 0;
    s.size = 0;
    s.fromStart = true;
    s.frames = 0;
    s.armed = true;
    InstallHandlers();
    return true;
}

void Disarm() {
    State& s = S();
    s.armed = false;
    s.size = 0;
    if (s.handlersInstalled)
        for (std::size_t i = 0; i < SIGNAL_COUNT; ++i) ::sigaction(SIGNALS[i], &s.previous[i], nullptr);
    s.handlersInstalled = false;
}

bool Armed() { return S().armed; }

const char* Path() { return S().path; }

void Add(const std::string& eventJson) {
    State& s = S();
    std::size_t length = eventJson.size() + 4;
    if (!s.armed || length > CAPACITY) return;
    while (s.size + length > CAPACITY) DropOldest();
    std::size_t at = (s.start + s.size) % CAPACITY;
    auto put = [&](char c) {
        s.ring[at] = c;
        at = (at + 1) % CAPACITY;
    };
    for (char c : {',', '\n', ' ', ' '}) put(c);
    for (char c : eventJson) put(c);
    s.size += length;
}

void Take(long frame, const InputScript& script) {
    if (S().armed) script.ForEachEventAt(frame, [](const std::string& eventJson) { Add(eventJson); });
}

void SetFrames(long frames) {
    if (S().armed) S().frames = frames;
}

bool Write() { return WriteCapture(); }

}  // namespace Engine::FaultCapture
