/*
 * Turns stored text into numbers and vectors and back, with no state of its own. Two parsers in
 * the anonymous namespace decide what counts as a number; the public forms differ in what a
 * failure does, returning a default or throwing AnimLoadError. Vector writers scale, round and
 * join the components with commas; the readers split, check the count and undo the scaling, so
 * detail below the rounding step is lost.
 */
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/MathUtil.h"
#include "game/animation/AnimLoadError.h"
#include "game/animation/V_Animation.h"

namespace V_AnimationSystem {
namespace {
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string Trim(const std::string& txt) {
    std::size_t start = 0, end = txt.size();
    while (start < end && IsSpace(txt[start])) ++start;
    while (end > start && IsSpace(txt[end - 1])) --end;
    return txt.substr(start, end - start);
}

// Accepts an optional sign and digits, with blanks around them; `out` changes only on success.
bool TryParseInt(const std::string& txt, int& out) {
    std::string t = Trim(txt);
    if (t.empty()) return false;
    std::size_t i = (t[0] == '+' || t[0] == '-') ? 1 : 0;
    if (i == t.size()) return false;
    for (std::size_t j = i; j < t.size(); ++j)
        if (t[j] < '0' || t[j] > '9') return false;
    // strtoll sets errno on overflow but does not clear it, so an old ERANGE would be taken for
    // this call's.
    errno = 0;
    long long value = std::strtoll(t.c_str(), nullptr, 10);
    // Text such as 3000000000 fits a long long but not a 32-bit int, hence the second range test.
    if (errno == ERANGE || value < INT_MIN || value > INT_MAX) return false;
    out = static_cast<int>(value);
    return true;
}

bool TryParseFloat(const std::string& txt, float& out) {
    std::string t = Trim(txt);
    if (t.empty()) return false;
    // Decimal notation only: digits, one point, an exponent; hexadecimal floats are refused.
    for (char c : t)
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E')) return false;
    char* end = nullptr;
    float value = std::strtof(t.c_str(), &end);
    // The character test lets "1.2.3" through; strtof stops after "1.2", and the unread rest makes
    // it fail here.
    if (end != t.c_str() + t.size()) return false;
    out = value;
    return true;
}

// A rounded thousandth written as a whole number; -0 is written as 0.
std::string ScaledComponent(float value, float multiplier) {
    float rounded = Engine::MathUtil::RoundHalfEven(value * multiplier);
    // Negative zero compares equal to 0, so the assignment drops a sign that would otherwise be
    // printed.
    if (rounded == 0.0f) rounded = 0.0f;
    return V_Animation::FloatToString(rounded);
}
}  // namespace

// Returns at least one piece: "a,,b" split at "," gives "a", "" and "b", and empty text gives one
// empty piece.
std::vector<std::string> V_Animation::SplitString(const std::string& save, const std::string& separator) {
    std::vector<std::string> pieces;
    // An empty separator would be found at `start` each time without moving it, so the loop below
    // would not end.
    if (separator.empty()) {
        pieces.push_back(save);
        return pieces;
    }
    std::size_t start = 0;
    while (true) {
        std::size_t at = save.find(separator, start);
        if (at == std::string::npos) {
            pieces.push_back(save.substr(start));
            return pieces;
        }
        pieces.push_back(save.substr(start, at - start));
        start = at + separator.size();
    }
}

int V_Animation::Parse_Int(const std::string& txt) { return Parse_Int(txt, -1); }

int V_Animation::Parse_Int(const std::string& txt, int _default) {
    int value = 0;
    return TryParseInt(txt, value) ? value : _default;
}

float V_Animation::Parse_Float(const std::string& txt, float _default) {
    float value = 0.0f;
    return TryParseFloat(txt, value) ? value : _default;
}

int V_Animation::ParseIntStrict(const std::string& txt, const char* what) {
    int value = 0;
    if (!TryParseInt(txt, value)) throw AnimLoadError(std::string(what) + " is not a whole number: '" + txt + "'");
    return value;
}

float V_Animation::ParseFloatStrict(const std::string& txt, const char* what) {
    float value = 0.0f;
    if (!TryParseFloat(txt, value)) throw AnimLoadError(std::string(what) + " is not a number: '" + txt + "'");
    return value;
}

std::string V_Animation::FloatToString(float value) {
    // NaN and the infinities get words of their own, which Parse_Float does not read back.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[32];
    // Nine significant digits identify any single-precision value, so the loop ends with an exact
    // text: 1/3 fails at 6 and 7 digits and gives "0.33333334" at 8.
    for (int digits = 6; digits <= 9; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(buffer, nullptr) == value) break;
    }
    return buffer;
}

void V_Animation::StringArrPushIfIndex(std::size_t index, std::vector<std::string>& arr, const std::string& value) {
    // The value goes to the end whatever `index` is: with 2 elements and index 5 it lands at
    // position 2.
    if (index >= arr.size()) arr.push_back(value);
}

std::string V_Animation::Save_Vector3(Engine::Vector3 v) {
    // (1.5, 0, -0.25) becomes "1500,0,-250".
    return ScaledComponent(v.x, 1000.0f) + "," + ScaledComponent(v.y, 1000.0f) + "," + ScaledComponent(v.z, 1000.0f);
}

Engine::Vector3 V_Animation::Load_Vector3(const std::string& save) {
    std::vector<std::string> parts = SplitString(save, ",");
    // Components after the third are ignored.
    if (parts.size() < 3) throw AnimLoadError("vector needs three components: '" + save + "'");
    return {ParseFloatStrict(parts[0], "vector x") / 1000.0f, ParseFloatStrict(parts[1], "vector y") / 1000.0f,
            ParseFloatStrict(parts[2], "vector z") / 1000.0f};
}

std::string V_Animation::Save_Vector3Rounded(Engine::Vector3 v) {
    return ScaledComponent(v.x, 1.0f) + "," + ScaledComponent(v.y, 1.0f) + "," + ScaledComponent(v.z, 1.0f);
}

Engine::Vector3 V_Animation::Load_Vector3Rounded(const std::string& save) {
    std::vector<std::string> parts = SplitString(save, ",");
    if (parts.size() < 3) throw AnimLoadError("vector needs three components: '" + save + "'");
    return {ParseFloatStrict(parts[0], "vector x"), ParseFloatStrict(parts[1], "vector y"),
            ParseFloatStrict(parts[2], "vector z")};
}

std::string V_Animation::Save_Vector2(Engine::Vector2 v, float multiplier) {
    // The loader must be given the same multiplier: 0.25 with 100 is stored as 25 and divided
    // back.
    return ScaledComponent(v.x, multiplier) + "," + ScaledComponent(v.y, multiplier);
}

Engine::Vector2 V_Animation::Load_Vector2(const std::string& save, float multiplier) {
    std::vector<std::string> parts = SplitString(save, ",");
    if (parts.size() < 2) throw AnimLoadError("vector needs two components: '" + save + "'");
    return {ParseFloatStrict(parts[0], "vector x") / multiplier, ParseFloatStrict(parts[1], "vector y") / multiplier};
}

}  // namespace V_AnimationSystem
