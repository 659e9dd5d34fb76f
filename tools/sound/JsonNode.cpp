/*
 * Checked access to a parsed recipe. At and Item step down to a child and extend the path on the
 * way; the typed readers check a value before converting it and report trouble through Fail, which
 * throws a RecipeError with file and path.
 */
#include "tools/sound/JsonNode.h"

#include <cstdio>

#include "tools/sound/RecipeError.h"

namespace SoundTool {
namespace {
std::string Show(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}
}  // namespace

// The value and the file name are kept by reference, so the parsed document and that string must
// outlive the node and its children. The path is owned, as each child builds a new one.
JsonNode::JsonNode(const nlohmann::json& value, std::string path, const std::string& file)
    : value(value), path(std::move(path)), file(file) {}

void JsonNode::Fail(const std::string& problem) const { throw RecipeError(file, path, problem); }

bool JsonNode::Has(const char* key) const { return value.is_object() && value.contains(key); }

JsonNode JsonNode::At(const char* key) const {
    if (!value.is_object()) Fail("expected an object");
    // "layers[2]" and "gain" give "layers[2].gain"; at the root, where the path is empty, no dot
    // is put in front.
    std::string childPath = path.empty() ? key : path + "." + key;
    auto it = value.find(key);
    if (it == value.end()) Fail(std::string("missing \"") + key + "\"");
    return JsonNode(*it, childPath, file);
}

JsonNode JsonNode::Item(std::size_t index) const {
    // An index out of range throws the JSON library's own exception and not a RecipeError, so keep
    // it below Size().
    return JsonNode(value.at(index), path + "[" + std::to_string(index) + "]", file);
}

void JsonNode::AllowOnly(std::initializer_list<const char*> keys) const {
    if (!value.is_object()) Fail("expected an object");
    for (auto it = value.begin(); it != value.end(); ++it) {
        bool known = it.key() == "about";
        for (const char* key : keys) known = known || it.key() == key;
        if (!known) Fail("unknown key \"" + it.key() + "\"");
    }
}

std::size_t JsonNode::Size() const {
    if (!value.is_array()) Fail("expected an array");
    return value.size();
}

double JsonNode::Number(double min, double max) const {
    if (!value.is_number()) Fail("expected a number");
    double v = value.get<double>();
    // Both limits are allowed. Written as a negation so that NaN, which fails every comparison, is
    // refused too.
    if (!(v >= min && v <= max)) Fail(Show(v) + " is outside " + Show(min) + " to " + Show(max));
    return v;
}

double JsonNode::Number(const char* key, double fallback, double min, double max) const {
    // The fallback is returned without a range check.
    return Has(key) ? At(key).Number(min, max) : fallback;
}

bool JsonNode::Flag(const char* key, bool fallback) const {
    if (!Has(key)) return fallback;
    JsonNode node = At(key);
    if (!node.value.is_boolean()) node.Fail("expected true or false");
    return node.value.get<bool>();
}

std::uint64_t JsonNode::Unsigned() const {
    // 3 passes, while -3 and 3.0 fail.
    if (!value.is_number_unsigned()) Fail("expected a whole number of 0 or more");
    return value.get<std::uint64_t>();
}

std::string JsonNode::String() const {
    if (!value.is_string()) Fail("expected a string");
    return value.get<std::string>();
}

std::size_t JsonNode::Choice(std::initializer_list<const char*> choices) const {
    std::string text = String();
    std::string list;
    std::size_t index = 0;
    for (const char* choice : choices) {
        if (text == choice) return index;
        // Raises the index after using it, so only the first choice goes without a comma.
        list += (index++ ? ", " : "") + std::string(choice);
    }
    Fail("\"" + text + "\" is not one of " + list);
}

}  // namespace SoundTool
