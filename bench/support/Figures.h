#pragma once
// Figures a benchmark reports to scripts/bench: name, value, unit.
// They go to the file named by ROLLFIRE_FIGURES (one JSON object a line), and always to stdout.

#include <initializer_list>
#include <string>
#include <vector>

namespace Bench {

void RecordFigure(const std::string& name, double value, const std::string& unit);

// Median of a set of samples (the samples are reordered).
double Median(std::vector<double>& samples);

// Whether the run wants this program: no BENCH_FILTER, or a filter that is part of the program's name
// or of one of its figures' names.
bool Wanted(const char* program, std::initializer_list<const char*> figures);

// Folder of the source checkout (ROLLFIRE_SOURCE, else the working folder) and of the content root
// (ROLLFIRE_CONTENT, else <build>/content as scripts/bench sets it).
std::string SourceDir();
std::string ContentDir();

}  // namespace Bench
