// The ad-unit configuration as read from a reply, and the addresses the start scene fetches.

#include <gtest/gtest.h>

#include "engine/core/Resources.h"
#include "game/services/load_ids.h"

namespace {

TEST(AdUnits, ARecordOfStringsFillsTheNamedFieldsAndLeavesTheOthersEmpty) {
    std::string why;
    // The reply lacks some known fields and has one unknown key; neither makes Parse fail.
    std::optional<load_ids::adunit> units =
        load_ids::Parse(R"({"inter_admob": "i-1", "sdk_key": "k", "game_id": "g", "unknown": "ignored"})", why);
    // A failed parse has to stop the test here, since the optional is dereferenced below.
    ASSERT_TRUE(units) << why;
    EXPECT_EQ(units->inter_admob, "i-1");
    EXPECT_EQ(units->sdk_key, "k");
    EXPECT_EQ(units->game_id, "g");
    EXPECT_EQ(units->banner_admob, "");
    EXPECT_EQ(units->reword_fan, "");
}

TEST(AdUnits, RepliesThatAreNotAnObjectOfStringsAreRefused) {
    struct Case {
        const char* body;
        const char* why;
    };
    // The array and the bare string are valid JSON, yet they are refused because the top level has
    // to be an object. One field of the wrong type refuses the whole reply, and the reason names
    // that field.
    const Case cases[] = {
        {"<html>404 Not Found</html>", "not a JSON object"},
        {"{\"inter_admob\": ", "not a JSON object"},
        {"[\"inter_admob\"]", "not a JSON object"},
        {"\"text\"", "not a JSON object"},
        {"", "not a JSON object"},
        {R"({"inter_admob": 5})", "\"inter_admob\" is not a string"},
        {R"({"sdk_key": null})", "\"sdk_key\" is not a string"},
        {R"({"banner_fan": {"id": "x"}})", "\"banner_fan\" is not a string"},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_FALSE(load_ids::Parse(c.body, why)) << c.body;
        // A substring search, so the message may carry more detail around the expected reason.
        EXPECT_NE(why.find(c.why), std::string::npos) << c.body << " -> " << why;
    }
}

TEST(AdUnits, AddressesAreWebOrFileAddressesOrSafeContentPaths) {
    EXPECT_EQ(load_ids::ResolveAddress("https://example.org/ads.json").value_or(""), "https://example.org/ads.json");
    EXPECT_EQ(load_ids::ResolveAddress("http://127.0.0.1:8080/x").value_or(""), "http://127.0.0.1:8080/x");
    EXPECT_EQ(load_ids::ResolveAddress("file:///tmp/a.json").value_or(""), "file:///tmp/a.json");
    // A relative path is resolved against the resource root and returned as a file address, so the
    // caller always gets one form to fetch.
    EXPECT_EQ(load_ids::ResolveAddress("config/AdUnits.json").value_or(""),
              "file://" + Engine::Resources::FullPath("config/AdUnits.json"));
    // Steps to a parent folder, absolute paths and other schemes give no address.
    for (const char* bad : {"../secrets.json", "/etc/passwd", "", "ftp://host/x"})
        EXPECT_FALSE(load_ids::ResolveAddress(bad)) << bad;
}

}  // namespace
