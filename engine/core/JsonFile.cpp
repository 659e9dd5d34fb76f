#include "engine/core/JsonFile.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Resources.h"

namespace Engine {
namespace {

using Json = nlohmann::json;

// The library's error id for a number beyond the range of a double.
constexpr int NUMBER_OVERFLOW = 406;

// Paths longer than this many steps show their first and last steps only.
constexpr std::size_t PATH_SHOWN_STEPS = 8;

// Builds the document like the library's own reader, and keeps the path to the value being read
// and the depth, so that an error can say where it is and deep nesting stops early.
class TrackingReader {
public:
    explicit TrackingReader(Json& out) : dom(out, false) {}

    bool null() { return Value(dom.null()); }
    bool boolean(bool v) { return Value(dom.boolean(v)); }
    bool number_integer(Json::number_integer_t v) { return Value(dom.number_integer(v)); }
    bool number_unsigned(Json::number_unsigned_t v) { return Value(dom.number_unsigned(v)); }
    bool number_float(Json::number_float_t v, const Json::string_t& text) { return Value(dom.number_float(v, text)); }
    bool string(Json::string_t& v) { return Value(dom.string(v)); }
    bool binary(Json::binary_t& v) { return Value(dom.binary(v)); }
    bool start_object(std::size_t length) { return Open(false) && dom.start_object(length); }
    bool key(Json::string_t& name) {
        steps.back().key = name;
        return dom.key(name);
    }
    bool end_object() { return Close(dom.end_object()); }
    bool start_array(std::size_t length) { return Open(true) && dom.start_array(length); }
    bool end_array() { return Close(dom.end_array()); }
    bool parse_error(std::size_t position, const std::string& lastToken, const nlohmann::detail::exception& e) {
        // The library gives the offset just past the last character it read: the offending one for a
        // syntax error, the end of the number for an overflow (whose token is exactly the number).
        std::size_t back = e.id == NUMBER_OVERFLOW && lastToken.size() <= position ? lastToken.size() : 1;
        failedAt = position >= back ? position - back : 0;
        problem = JsonFile::Describe(e);
        // "parse error at line 1, column 5: syntax error ..." -> "syntax error ...": the position is
        // given once, in our own form.
        if (problem.starts_with("parse error")) {
            if (std::size_t colon = problem.find(": "); colon != std::string::npos) problem.erase(0, colon + 2);
        }
        return false;
    }

    std::string Path() const {
        std::string path;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            if (steps.size() > 2 * PATH_SHOWN_STEPS && i == PATH_SHOWN_STEPS) {
                path += "...";
                i = steps.size() - PATH_SHOWN_STEPS;
            }
            const Step& s = steps[i];
            if (s.array) path += "[" + std::to_string(s.index) + "]";
            else if (!s.key.empty()) path += (path.empty() || path.ends_with("...") ? "" : ".") + s.key;
        }
        return path;
    }

    std::size_t failedAt = std::string::npos;  // byte offset of the token a parser error is about
    std::string problem;

private:
    struct Step {
        bool array;
        std::size_t index = 0;  // arrays: the element being read
        std::string key;        // objects: the member being read
    };

    bool Value(bool ok) {
        if (!steps.empty() && steps.back().array) ++steps.back().index;
        return ok;
    }
    bool Open(bool array) {
        if (steps.size() >= JsonFile::MAX_DEPTH) {
            problem = "nested deeper than " + std::to_string(JsonFile::MAX_DEPTH) + " levels";
            return false;
        }
        steps.push_back({array, 0, {}});
        return true;
    }
    bool Close(bool ok) {
        steps.pop_back();
        return Value(ok);
    }

    nlohmann::detail::json_sax_dom_parser<Json> dom;
    std::vector<Step> steps;
};

std::string LineAndColumn(const std::string& text, std::size_t offset) {
    offset = std::min(offset, text.size());
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

bool JsonFile::Parse(const std::string& text, const std::string& source, Json& out, std::string& error) {
    out = Json();
    TrackingReader reader(out);
    if (Json::sax_parse(text, &reader)) return true;
    const std::string prefix = source.empty() ? "" : source + ": ";
    const std::string path = reader.Path();
    if (reader.failedAt == std::string::npos) {
        // Stopped by the depth limit, which has no position in the text: the path says where.
        error = prefix + "at " + path + ": " + reader.problem;
    } else {
        error = prefix + "not valid JSON, " + LineAndColumn(text, reader.failedAt) + (path.empty() ? "" : " (at " + path + ")") +
                ": " + reader.problem;
    }
    out = Json();
    return false;
}

namespace {

// The text of a file just read (or the read's refusal in `error`), parsed.
bool ParseRead(bool read, const std::string& text, const std::string& name, const char* what, Json& out,
               std::string& error) {
    if (!read) {
        error = name + ": " + what + " " + error;
        return false;
    }
    return JsonFile::Parse(text, name, out, error);
}

}  // namespace

std::string JsonFile::Describe(const nlohmann::json::exception& e) {
    std::string text = e.what();
    if (std::size_t bracket = text.find("] "); text.starts_with("[json.exception.") && bracket != std::string::npos)
        text.erase(0, bracket + 2);
    return text;
}

bool JsonFile::ToFloat(const Json& v, float& out) {
    if (!v.is_number()) return false;
    double value = v.get<double>();
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(value);
    return true;
}

bool JsonFile::ReadContent(const std::string& relative, const char* what, Json& out, std::string& error) {
    std::string text;
    bool read = Resources::ReadText(relative, text, &error);
    return ParseRead(read, text, relative, what, out, error);
}

bool JsonFile::Read(const std::string& path, const char* what, Json& out, std::string& error) {
    std::string text;
    bool read = Resources::ReadFile(path, text, &error);
    return ParseRead(read, text, path, what, out, error);
}

}  // namespace Engine
