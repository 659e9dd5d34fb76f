#pragma once
// A JSON value together with its path inside a recipe file, so that every check can report
// exactly where a recipe went wrong.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>

#include <nlohmann/json.hpp>

namespace SoundTool {

class JsonNode {
public:
    JsonNode(const nlohmann::json& value, std::string path, const std::string& file);

    [[noreturn]] void Fail(const std::string& problem) const;

    bool Has(const char* key) const;
    // A required member of an object.
    JsonNode At(const char* key) const;
    JsonNode Item(std::size_t index) const;
    // Fails on any member not listed; "about" (a free-text note) is always allowed.
    void AllowOnly(std::initializer_list<const char*> keys) const;

    bool IsObject() const { return value.is_object(); }
    bool IsArray() const { return value.is_array(); }
    bool IsNumber() const { return value.is_number(); }
    // Elements of an array (fails when this is not one).
    std::size_t Size() const;

    double Number(double min, double max) const;
    // An optional number member with its default.
    double Number(const char* key, double fallback, double min, double max) const;
    // An optional true/false member with its default.
    bool Flag(const char* key, bool fallback) const;
    std::uint64_t Unsigned() const;
    std::string String() const;
    // One of `choices`, returned as its index.
    std::size_t Choice(std::initializer_list<const char*> choices) const;

private:
    const nlohmann::json& value;
    std::string path;
    const std::string& file;
};

}  // namespace SoundTool
