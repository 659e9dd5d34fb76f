#include <gtest/gtest.h>

#include "engine/core/Resources.h"
#include "tests/support/TempContent.h"

using Engine::Resources;

TEST(Resources, OnlyRelativePathsInsideTheRootAreSafe) {
    struct Case {
        const char* path;
        bool safe;
    };
    const Case cases[] = {{"Sounds/Gun_Shot.wav", true}, {"a/b/c.json", true},   {"..", false},
                          {"../secret", false},          {"a/../../b", false},  {"/etc/passwd", false},
                          {"a\\..\\b", false},           {"", false},           {"a/..b/c", true}};
    for (const Case& c : cases) EXPECT_EQ(Resources::IsSafePath(c.path), c.safe) << c.path;
}

TEST(Resources, ReadsFilesUnderTheRootAndRefusesOthers) {
    TestSupport::TempContent content;
    content.Write("scenes/A.json", "{\"objects\": []}");
    std::string text;
    EXPECT_TRUE(Resources::ReadText("scenes/A.json", text));
    EXPECT_EQ(text, "{\"objects\": []}");
    EXPECT_TRUE(Resources::Exists("scenes/A.json"));
    EXPECT_FALSE(Resources::Exists("scenes"));  // a folder is not a resource
    EXPECT_FALSE(Resources::ReadText("scenes/B.json", text));
    EXPECT_TRUE(text.empty());
    EXPECT_FALSE(Resources::ReadText("../" + content.Root().substr(content.Root().rfind('/') + 1) + "/scenes/A.json", text));
}
