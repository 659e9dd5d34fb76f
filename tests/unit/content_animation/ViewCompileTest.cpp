// The animation compiler's views: a view that extends another (of its own source or of one read
// before), a set of views picked by direction, and the errors for views that cannot be resolved.

#include <cstdlib>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tools/animation/SourceCompiler.h"
#include "tools/animation/SpriteLayout.h"

using Json = nlohmann::json;

namespace {
// Without ROLLFIRE_SOURCE the path is taken from the working directory, so the test then has to be
// run from the source root.
AnimTool::SpriteLayout Layout() {
    const char* source = std::getenv("ROLLFIRE_SOURCE");
    return AnimTool::SpriteLayout::Load(std::string(source ? source : ".") + "/content/art/characters/layout.json");
}

// The pointer is borrowed from the compiler's own list, so it must not be used after the compiler
// is gone. A name that was not compiled gives nullptr.
const V_AnimationSystem::UnitAnim* Find(const AnimTool::SourceCompiler& compiler, const std::string& name) {
    for (const auto& a : compiler.Animations())
        if (a->name == name) return a.get();
    return nullptr;
}

std::set<std::string> Parts(const V_AnimationSystem::UnitAnim& anim) {
    std::set<std::string> parts;
    for (const auto& track : anim.anims) parts.insert(track->bodyPart.customName);
    return parts;
}

// This source has views but no actions, so it adds nothing to animate by itself; it only provides
// parents for the views of a later source. There is no Left view: the mirror table names the
// sprites to swap when Right is turned into Left.
const Json BASE = Json::parse(R"({
  "scale": 1,
  "views": {
    "Down":  {"Body": {"pos": [0, 0], "sprite": "BodyDown"}, "Head": {"pos": [0, 3], "sprite": "HeadDown", "order": 1}},
    "Up":    {"Body": {"pos": [0, 0], "sprite": "BodyUp"}, "Head": {"pos": [0, 3], "sprite": "HeadUp", "order": 1}},
    "Right": {"Body": {"pos": [0, 0], "sprite": "BodyRight"}, "Head": {"pos": [0, 3], "sprite": "HeadRight", "order": 1}}
  },
  "mirror": {"BodyRight": "BodyLeft", "HeadRight": "HeadLeft"}
})");
}  // namespace

TEST(ViewCompile, ViewsExtendEarlierSourcesAndSetsPickTheViewByDirection) {
    AnimTool::SpriteLayout layout = Layout();
    AnimTool::SourceCompiler compiler(layout);
    // The order matters: the next source extends Down, Up and Right, which have to be known by
    // then.
    compiler.AddSource(BASE, "base.json");
    // The action names the set "Sword", and the direction completes it: Down picks SwordDown.
    // SwordRight also repeats Head to move it from x 0 to 0.5, which shows that a part in the
    // extending view replaces the inherited one. Left has no view of its own in either source.
    compiler.AddSource(Json::parse(R"({
      "scale": 1,
      "views": {
        "SwordDown":  {"extends": "Down",  "Sword": {"pos": [2, 0], "sprite": "Sword", "order": 2}},
        "SwordUp":    {"extends": "Up",    "Sword": {"pos": [-2, 0], "sprite": "Sword", "order": -2}},
        "SwordRight": {"extends": "Right", "Sword": {"pos": [1, 0], "sprite": "Sword", "order": 2},
                       "Head": {"pos": [0.5, 3], "sprite": "HeadRight", "order": 1}}
      },
      "mirror": {"Sword": "SwordInvertH"},
      "actions": [{"name": "Swing", "view": "Sword", "directions": ["Down", "Up", "Left", "Right"],
                   "frameRate": 0.1, "keys": [1, 2], "parts": {"Sword": {"rot": [0, 40]}}}]
    })"),
                       "sword.json");
    const std::set<std::string> all{"Body", "Head", "Sword"};
    struct Case {
        const char* name;
        float swordX, headX;
        const char* swordSprite;
    };
    // Left is expected to be Right with x negated, 1 to -1 for the sword and 0.5 to -0.5 for the
    // head, and with the sprite replaced through this source's mirror table.
    for (const Case& c : {Case{"SwingDown", 2, 0, "Sword"}, Case{"SwingUp", -2, 0, "Sword"}, Case{"SwingRight", 1, 0.5f, "Sword"},
                          Case{"SwingLeft", -1, -0.5f, "SwordInvertH"}}) {
        SCOPED_TRACE(c.name);
        const auto* anim = Find(compiler, c.name);
        ASSERT_NE(anim, nullptr);
        // Body appears in none of the Sword views, so it can only come from the view they extend.
        EXPECT_EQ(Parts(*anim), all);
        for (const auto& track : anim->anims) {
            const auto& first = *track->GetFrames().front();
            if (track->bodyPart.customName == "Sword") {
                EXPECT_FLOAT_EQ(first.pos.x, c.swordX);
                EXPECT_EQ(first.uvType->customName, c.swordSprite);
            }
            if (track->bodyPart.customName == "Head") {
                EXPECT_FLOAT_EQ(first.pos.x, c.headX);
            }
        }
    }
}

TEST(ViewCompile, UnresolvableViewsAreNamed) {
    struct Case {
        const char* views;
        const char* view;
        const char* message;
    };
    // Three ways to fail: a parent that does not exist, a cycle from A to B and back to A, and a
    // set without the wanted direction, where the message gives the joined name "Missing" +
    // "Down".
    for (const Case& c : {Case{R"({"A": {"extends": "Nowhere"}})", "A", "unknown view 'Nowhere'"},
                          Case{R"({"A": {"extends": "B"}, "B": {"extends": "A"}})", "A", "extends itself"},
                          Case{R"({"Down": {"Body": {"pos": [0, 0], "sprite": "BodyDown"}}})", "Missing", "unknown view 'MissingDown'"}}) {
        SCOPED_TRACE(c.views);
        AnimTool::SpriteLayout layout = Layout();
        AnimTool::SourceCompiler compiler(layout);
        Json source = {{"views", Json::parse(c.views)},
                       {"actions", Json::array({{{"name", "X"}, {"view", c.view}, {"directions", {"Down"}}, {"frameRate", 0.1}, {"keys", {1}}}})}};
        try {
            compiler.AddSource(source, "bad.json");
            // Reached only when AddSource did not throw. An exception that is not a runtime_error
            // passes the handler and GoogleTest reports it as a failure.
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            // The message has to tell both the cause and the source it came from, so that an
            // author can find the view.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("bad.json"), std::string::npos) << e.what();
        }
    }
}
