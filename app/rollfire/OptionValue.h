#pragma once
// Strict readers of the command line's number values: the whole text is one decimal number, finite
// and within bounds, or it is refused with a reason that fits on one line.

#include <cstdint>
#include <string>

namespace OptionValue {

// Each returns false with `error` set ("expected a whole number from 1 to 100000000, got '-1'").
bool ReadWhole(const std::string& text, std::int64_t min, std::int64_t max, std::int64_t& out, std::string& error);
bool ReadUnsigned(const std::string& text, std::uint64_t max, std::uint64_t& out, std::string& error);
bool ReadFinite(const std::string& text, double min, double max, double& out, std::string& error);

// The text in quotes for a message: control characters shown as '?', long texts shortened.
std::string Quoted(const std::string& text);

}  // namespace OptionValue
