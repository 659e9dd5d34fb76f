/*
 * Reads option values in two steps: the shape of the text is checked first, then the C library
 * converts it and the result is held against the bounds. `out` is written only on success, so a
 * refused value leaves the caller's default alone. Every refusal quotes the text through Quoted,
 * which keeps the message short and on one line.
 */
#include "app/rollfire/OptionValue.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace OptionValue {
namespace {

const std::size_t QUOTED_MAX = 40;

// Digits only, after at most one sign; strtoll and friends would also take leading spaces, and
// strtoull quietly wraps a minus sign around.
bool IsWholeText(const std::string& text, bool signAllowed) {
    std::size_t at = 0;
    if (at < text.size() && (text[at] == '+' || (signAllowed && text[at] == '-'))) ++at;
    // Refuses an empty text and a lone sign, which have no digit to convert.
    if (at == text.size()) return false;
    for (; at < text.size(); ++at)
        if (text[at] < '0' || text[at] > '9') return false;
    return true;
}

std::string Bound(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof(buffer), "%g", value);
    return buffer;
}

}  // namespace

std::string Quoted(const std::string& text) {
    std::string shown;
    // The cast matters where char is signed: bytes from 0x80 up, as in UTF-8 text, would be
    // negative there and turn into '?'.
    for (char c : text.substr(0, QUOTED_MAX)) shown += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? '?' : c;
    if (text.size() > QUOTED_MAX) shown += "...";
    return "'" + shown + "'";
}

bool ReadWhole(const std::string& text, std::int64_t min, std::int64_t max, std::int64_t& out, std::string& error) {
    // The conversion sets errno on overflow but does not clear it, so an old ERANGE would refuse a
    // good number.
    errno = 0;
    long long value = IsWholeText(text, true) ? std::strtoll(text.c_str(), nullptr, 10) : 0;
    // The shape is asked again because a misshapen text stands as 0 in `value`, which may lie
    // within the bounds.
    if (!IsWholeText(text, true) || errno == ERANGE || value < min || value > max) {
        error = "expected a whole number from " + std::to_string(min) + " to " + std::to_string(max) + ", got " +
                Quoted(text);
        return false;
    }
    out = value;
    return true;
}

bool ReadUnsigned(const std::string& text, std::uint64_t max, std::uint64_t& out, std::string& error) {
    errno = 0;
    unsigned long long value = IsWholeText(text, false) ? std::strtoull(text.c_str(), nullptr, 10) : 0;
    if (!IsWholeText(text, false) || errno == ERANGE || value > max) {
        error = "expected a whole number from 0 to " + std::to_string(max) + ", got " + Quoted(text);
        return false;
    }
    out = value;
    return true;
}

bool ReadFinite(const std::string& text, double min, double max, double& out, std::string& error) {
    // Keeps out what strtod would take: leading spaces, "nan" and "inf". "-inf" gets past this and
    // is stopped by isfinite below.
    const bool startsWell =
        !text.empty() && (text[0] == '+' || text[0] == '-' || text[0] == '.' || (text[0] >= '0' && text[0] <= '9'));
    char* end = nullptr;
    errno = 0;
    double value = startsWell ? std::strtod(text.c_str(), &end) : 0.0;
    // The conversion has to use up the text: "1.5s" stops at the 's' and is refused.
    const bool whole = startsWell && end == text.c_str() + text.size();
    if (!whole || errno == ERANGE || !std::isfinite(value) || value < min || value > max) {
        error = "expected a number from " + Bound(min) + " to " + Bound(max) + ", got " + Quoted(text);
        return false;
    }
    out = value;
    return true;
}

}  // namespace OptionValue
