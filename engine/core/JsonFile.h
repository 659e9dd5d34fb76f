#pragma once
// Reading JSON data from text, content files and ordinary files: every failure (a missing or
// refused file, a syntax error, a number out of range, nesting too deep) becomes one line that
// names the file, where in it, and what is wrong.

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>

namespace Engine {

class JsonFile {
public:
    // Containers may nest this deep; deeper data is refused before it is built (it would cost
    // memory without bound and overflow the stack of whatever walks it).
    static constexpr std::size_t MAX_DEPTH = 256;

    // Parses `text` read from `source` (may be empty when the caller names the file). False with
    // `error` set, e.g.
    //   "scenes/A.json: not valid JSON, line 3, column 19 (at objects[0].position[0]): number overflow parsing '1e400'".
    static bool Parse(const std::string& text, const std::string& source, nlohmann::json& out, std::string& error);
    // A content file by its relative path (Resources::ReadText), parsed. `what` names the file's
    // role in a refusal: "scenes/A.json: scene file not found".
    static bool ReadContent(const std::string& relative, const char* what, nlohmann::json& out, std::string& error);
    // A file by an ordinary path (Resources::ReadFile), parsed.
    static bool Read(const std::string& path, const char* what, nlohmann::json& out, std::string& error);

    // The library's message without its "[json.exception.type_error.302] " prefix.
    static std::string Describe(const nlohmann::json::exception& e);

    // A number a float holds (finite, at most ±3.4e38): false for anything else, which is never
    // turned into infinity.
    static bool ToFloat(const nlohmann::json& v, float& out);
};

}  // namespace Engine
