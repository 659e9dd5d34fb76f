/*
 * Compares and copies grid positions, and turns them into text and back. Save joins five fields
 * with a separator; TryLoad splits at the same separator and accepts the text only if each field
 * parses to its end. Load adds a logged error and a fallback position to TryLoad, and the
 * constructor from text goes through Load. Writer and reader must keep the same field order.
 */
#include "game/pathfinding/MapPos.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "engine/core/Log.h"

namespace GridPathfindingSystem {
namespace {

constexpr const char* SEPARATOR = "#MAPPOS#";

// Shortest decimal text that reads back as the same float (printf: floating to_chars is not portable).
std::string FloatText(float value) {
    char buffer[32];
    // Nine significant digits are enough to restore any float, so the loop ends with an exact text
    // at the latest there. 0.1f already stops at precision 1 with "0.1". A NaN equals nothing and
    // runs through all nine.
    for (int precision = 1; precision <= 9; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*g", precision, static_cast<double>(value));
        if (std::strtof(buffer, nullptr) == value) break;
    }
    return buffer;
}

const char* BoolText(bool value) { return value ? "True" : "False"; }

bool ParseInt(const std::string& text, int& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so an old error would reject
    // good text.
    errno = 0;
    long value = std::strtol(text.c_str(), &end, 10);
    // The test on end refuses trailing characters, as in "12a". The range test matters where long
    // is wider than int.
    if (errno != 0 || *end != '\0' || value < -2147483647L - 1 || value > 2147483647L) return false;
    out = static_cast<int>(value);
    return true;
}

// May write out even when it returns false; TryLoad parses into a local that it then drops.
bool ParseFloat(const std::string& text, float& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtof(text.c_str(), &end);
    return *end == '\0';
}

bool ParseBool(const std::string& text, bool& out) {
    if (strcasecmp(text.c_str(), "true") == 0) out = true;
    else if (strcasecmp(text.c_str(), "false") == 0) out = false;
    else return false;
    return true;
}

// Returns one part more than there are separators and keeps empty parts, so empty text gives one
// empty part and a trailing separator adds another.
std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    const std::size_t length = std::strlen(SEPARATOR);
    for (;;) {
        std::size_t at = text.find(SEPARATOR, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return parts;
        start = at + length;
    }
}

}  // namespace

MapPos::MapPos(int _x, int _y, float _offsetX, float _offsetY, bool _straightToOffset)
    : x(_x), y(_y), offsetX(_offsetX), offsetY(_offsetY), straightToOffset(_straightToOffset) {}

MapPos::MapPos(const std::string& save) : MapPos(Load(save)) {}

bool MapPos::Equals(const MapPos& p2) const { return x == p2.x && y == p2.y; }

bool MapPos::EqualsDeep(const MapPos& p2) const {
    return Equals(p2) && offsetX == p2.offsetX && offsetY == p2.offsetY && straightToOffset == p2.straightToOffset;
}

std::string MapPos::ToString() const { return "x:" + std::to_string(x) + ", y:" + std::to_string(y); }

std::string MapPos::ToStringThorough() const {
    return ToString() + "; ox:" + FloatText(offsetX) + ", oy:" + FloatText(offsetY) + ", s: " + BoolText(straightToOffset);
}

void MapPos::ResetOffset() {
    offsetX = 0.0f;
    offsetY = 0.0f;
}

// Also sets straightToOffset back to its default of true, unlike ResetOffset, which leaves the
// flag alone. AddPosCopy does the same.
MapPos MapPos::ClearOffset() const { return MapPos(x, y); }

MapPos MapPos::Clone() const { return *this; }

MapPos MapPos::AddPosCopy(int addX, int addY) const { return MapPos(x + addX, y + addY); }

// From (1, 2) to (4, 0) this is 3 + 2 = 5.
int MapPos::Distance(const MapPos& p1, const MapPos& p2) { return std::abs(p1.x - p2.x) + std::abs(p1.y - p2.y); }

bool MapPos::ListContains(const std::vector<MapPos>& list, const MapPos& mapPos) {
    for (const MapPos& element : list)
        if (element.Equals(mapPos)) return true;
    return false;
}

std::string MapPos::Save() const {
    return std::to_string(x) + SEPARATOR + std::to_string(y) + SEPARATOR + FloatText(offsetX) + SEPARATOR +
           FloatText(offsetY) + SEPARATOR + BoolText(straightToOffset);
}

std::optional<MapPos> MapPos::TryLoad(const std::string& save) {
    std::vector<std::string> parts = Split(save);
    if (parts.size() != 5) return std::nullopt;
    MapPos result(0, 0);
    if (!ParseInt(parts[0], result.x) || !ParseInt(parts[1], result.y) || !ParseFloat(parts[2], result.offsetX) ||
        !ParseFloat(parts[3], result.offsetY) || !ParseBool(parts[4], result.straightToOffset))
        return std::nullopt;
    return result;
}

MapPos MapPos::Load(const std::string& save) {
    if (std::optional<MapPos> loaded = TryLoad(save)) return *loaded;
    Engine::Log::Error("MapPos: cannot read saved position \"" + save + "\"");
    return MapPos(0, 0);
}

}  // namespace GridPathfindingSystem
