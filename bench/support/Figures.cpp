/*
 * Decides by a substring filter whether a benchmark runs, reduces its samples to a median and
 * reports the result. A program asks Wanted before any costly set-up, then passes each figure to
 * RecordFigure. Settings are read from the environment on every call, so no state is kept here.
 */
#include "bench/support/Figures.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

namespace Bench {

bool Wanted(const char* program, std::initializer_list<const char*> figures) {
    const char* filter = std::getenv("BENCH_FILTER");
    if (filter == nullptr || filter[0] == '\0' || std::string(program).find(filter) != std::string::npos) return true;
    for (const char* figure : figures)
        if (std::string(figure).find(filter) != std::string::npos) return true;
    return false;
}

void RecordFigure(const std::string& name, double value, const std::string& unit) {
    nlohmann::json line = {{"name", name}, {"value", value}, {"unit", unit}};
    std::printf("figure %-48s %14.3f %s\n", name.c_str(), value, unit.c_str());
    std::fflush(stdout);
    if (const char* path = std::getenv("ROLLFIRE_FIGURES")) {
        // Opened for appending on each call, so figures from several programs can gather in one
        // file.
        std::ofstream out(path, std::ios::app);
        out << line.dump() << '\n';
    }
}

double Median(std::vector<double>& samples) {
    if (samples.empty()) return 0.0;
    auto mid = samples.begin() + static_cast<std::ptrdiff_t>(samples.size() / 2);
    // Leaves nothing larger before mid, so the largest of that half is the lower middle value: {4,
    // 1, 3, 2} gives 3 and 2, hence 2.5.
    std::nth_element(samples.begin(), mid, samples.end());
    double upper = *mid;
    if (samples.size() % 2 == 1) return upper;
    double lower = *std::max_element(samples.begin(), mid);
    return (lower + upper) / 2.0;
}

static std::string EnvOr(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] != '\0' ? value : fallback;
}

std::string SourceDir() { return EnvOr("ROLLFIRE_SOURCE", "."); }
std::string ContentDir() { return EnvOr("ROLLFIRE_CONTENT", "content"); }

}  // namespace Bench
