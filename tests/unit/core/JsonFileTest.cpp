// Reading JSON: what a refusal says, and the limits that keep hostile data small.

#include <gtest/gtest.h>

#include "engine/core/JsonFile.h"
#include "tests/support/TempContent.h"

namespace {

using Engine::JsonFile;

// Builds arrays inside one another, the innermost empty: Nested(2) is "[[]]", two levels deep.
std::string Nested(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(JsonFile, RefusalsAreOneLineNamingTheFileThePlaceAndTheProblem) {
    struct Case {
        std::string text;
        std::string error;
    };
    // For a number overflow the column is where the number starts: in the second line of the first
    // text, 1e400 begins at column 6. For the broken literal "tru" it is the character that broke
    // it, the brace at column 10. Of a long path the first eight and the last eight steps are
    // shown. In the last case the object is itself a level, so 1 + 256 exceeds the limit too, and
    // its key "a" takes one of the first eight places.
    const Case cases[] = {
        {"{\"a\": [1,\n  2, 1e400]}", "f.json: not valid JSON, line 2, column 6 (at a[2]): number overflow parsing '1e400'"},
        {"{\"a\": {\"b\": -1e999}}", "f.json: not valid JSON, line 1, column 13 (at a.b): number overflow parsing '-1e999'"},
        {"{\"a\": tru}", "f.json: not valid JSON, line 1, column 10 (at a): syntax error while parsing value - invalid literal; last read: '\"a\": tru}'"},
        {"", "f.json: not valid JSON, line 1, column 1: syntax error while parsing value - unexpected end of input; expected '[', '{', or a literal"},
        {"{} {}", "f.json: not valid JSON, line 1, column 4: syntax error while parsing value - unexpected '{'; expected end of input"},
        {Nested(JsonFile::MAX_DEPTH + 1), "f.json: at [0][0][0][0][0][0][0][0]...[0][0][0][0][0][0][0][0]: nested deeper than 256 levels"},
        {"{\"a\": " + Nested(JsonFile::MAX_DEPTH) + "}", "f.json: at a[0][0][0][0][0][0][0]...[0][0][0][0][0][0][0][0]: nested deeper than 256 levels"},
    };
    for (const Case& c : cases) {
        // Starts as a number, so the null check below proves that a failed parse resets the output
        // and does not merely leave it alone.
        nlohmann::json out = 1;
        std::string error;
        // Cut to 80 characters because the nested cases are over 500 long.
        EXPECT_FALSE(JsonFile::Parse(c.text, "f.json", out, error)) << c.text.substr(0, 80);
        EXPECT_EQ(error, c.error);
        EXPECT_TRUE(out.is_null()) << "nothing half-read is handed on";
    }
}

TEST(JsonFile, ReadsWhatIsWithinTheLimits) {
    nlohmann::json out;
    std::string error;
    // Exactly MAX_DEPTH levels are accepted; the refusals above begin one level deeper.
    ASSERT_TRUE(JsonFile::Parse(Nested(JsonFile::MAX_DEPTH), "f.json", out, error)) << error;
    // 1.7976931348623157e308 is the largest finite double, so it must be read while 1e400 is
    // refused.
    ASSERT_TRUE(JsonFile::Parse(R"({"a": [1.5, -2, "x", null, {"b": 1.7976931348623157e308}]})", "", out, error)) << error;
    EXPECT_EQ(out["a"][1], -2);
    EXPECT_DOUBLE_EQ(out["a"][4]["b"].get<double>(), 1.7976931348623157e308);
    EXPECT_FALSE(JsonFile::Parse("[1e400]", "", out, error));
    // rfind with start position 0 can match only at the beginning, so this checks that the message
    // starts with these words and has no "file: " in front.
    EXPECT_EQ(error.rfind("not valid JSON", 0), 0u) << "no file named, no prefix: " << error;
}

TEST(JsonFile, FileRefusalsNameTheFileAndItsRole) {
    TestSupport::TempContent content;
    content.Write("config/build.json", R"({"scenes": ["A"]})");
    content.Write("config/bad.json", "{\"scenes\": [1e400]}");
    nlohmann::json out;
    std::string error;
    ASSERT_TRUE(JsonFile::ReadContent("config/build.json", "build list", out, error)) << error;
    EXPECT_EQ(out["scenes"][0], "A");
    // The role, here "build list", appears when the file itself cannot be used. A file that was
    // found but does not parse is reported by path, place and problem instead.
    EXPECT_FALSE(JsonFile::ReadContent("config/none.json", "build list", out, error));
    EXPECT_EQ(error, "config/none.json: build list not found");
    EXPECT_FALSE(JsonFile::ReadContent("config/bad.json", "build list", out, error));
    EXPECT_EQ(error, "config/bad.json: not valid JSON, line 1, column 13 (at scenes[0]): number overflow parsing '1e400'");
    // This device yields zeros without end, so it has to be refused for its type and not read
    // until it stops.
    EXPECT_FALSE(JsonFile::Read("/dev/zero", "scene file", out, error));
    EXPECT_EQ(error, "/dev/zero: scene file is not a regular file");
}

}  // namespace
