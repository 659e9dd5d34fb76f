// The game's level map as shipped: it reads, it can be played through, and three broken copies of
// it (the red key behind its own door, the goal walled in, an arena emptied of enemies) are each
// refused with a message naming the object.

#include <gtest/gtest.h>

#include <functional>

#include <nlohmann/json.hpp>

#include "engine/core/Resources.h"
#include "engine/tilemap/TiledMap.h"
#include "game/level/LevelValidator.h"

namespace {

using Json = nlohmann::json;

const char* MAP = "levels/Level1.tmj";

class Level1Test : public ::testing::Test {
public:
    // The environment variable names the content root, which must be set before the map is read. A
    // fatal failure here makes the test framework skip the test body, so no test works on an empty
    // map.
    void SetUp() override {
        const char* root = std::getenv("ROLLFIRE_CONTENT");
        ASSERT_NE(root, nullptr);
        Engine::Resources::SetRoot(root);
        std::string text;
        ASSERT_TRUE(Engine::Resources::ReadText(MAP, text));
        map = Json::parse(text);
    }

    // Sends the JSON back through text, the loader and the model builder, so an edited copy takes
    // the same path as the map on disk. Loader and builder errors are recorded as test failures;
    // only the validator's findings are returned.
    std::vector<std::string> Problems(const Json& data) {
        Engine::TiledMap tiled;
        std::string error;
        auto reader = [](const std::string& path, std::string& text) { return Engine::Resources::ReadText(path, text); };
        EXPECT_TRUE(Engine::TiledLoader::Parse(data.dump(), MAP, reader, tiled, error)) << error;
        Level::LevelModel model;
        EXPECT_TRUE(Level::BuildLevelModel(std::move(tiled), model, error)) << error;
        return Level::ValidateLevel(model);
    }

protected:
    // Every object of the map, through group layers.
    static void ForEachObject(Json& layers, const std::function<void(Json& layer, Json& object)>& visit) {
        // Layers and objects are visited by reference, so a visitor may edit the document or keep
        // a pointer into it.
        for (Json& layer : layers) {
            if (layer["type"] == "group") ForEachObject(layer["layers"], visit);
            if (layer["type"] == "objectgroup")
                for (Json& object : layer["objects"]) visit(layer, object);
        }
    }

public:
    // Returns a reference into the given document, which holds only while the object arrays are
    // not resized. If a name occurs twice the last one visited wins; an unknown name throws.
    Json& Object(Json& data, const std::string& name) {
        Json* found = nullptr;
        ForEachObject(data["layers"], [&](Json&, Json& object) {
            if (object["name"] == name) found = &object;
        });
        if (found == nullptr) throw std::runtime_error("no object " + name);
        return *found;
    }

protected:
    Json map;
};

TEST_F(Level1Test, TheShippedLevelCanBePlayedThrough) {
    std::vector<std::string> problems = Problems(map);
    for (const std::string& p : problems) ADD_FAILURE() << p;
}

TEST_F(Level1Test, BrokenCopiesAreRefusedNamingTheObject) {
    struct Case {
        const char* what;
        std::function<void(Level1Test&, Json&)> breakIt;
        const char* object;
        const char* problem;
    };
    const Case cases[] = {
        {"the red key behind its own door",
         [](Level1Test& t, Json& m) {
             // Into Arena 2, just beyond the red door.
             Json& key = t.Object(m, "Red key");
             Json& door = t.Object(m, "Red door");
             // Map coordinates are in pixels with y growing downwards, so the key lands 300 to the
             // left of the door's origin and 50 below it.
             key["x"] = door["x"].get<double>() - 300;
             key["y"] = door["y"].get<double>() + 50;
         },
         "object 'Red door' (id", "no Red key can be reached before this key door"},
        {"the goal walled in",
         [](Level1Test&, Json& m) {
             // Fill the goal room's doorway (column 11, row 63) with a wall tile.
             Json& walls = m["layers"][1];
             // Cells are stored row by row, so the index is row times map width plus column. The
             // edit depends on the wall layer being second in the list.
             walls["data"][63 * m["width"].get<int>() + 11] = 10;
         },
         "object 'Goal star' (id", "the goal cannot be reached"},
        {"an arena without enemies",
         [](Level1Test&, Json& m) {
             // Only sublayers whose name starts with "Wave" are emptied. The arena object has to
             // survive, since the message must name it.
             for (Json& layer : m["layers"])
                 if (layer["name"] == "Arena 1")
                     for (Json& sub : layer["layers"])
                         if (sub["name"].get<std::string>().rfind("Wave", 0) == 0) sub["objects"] = Json::array();
         },
         "object 'Arena 1' (id", "the arena's waves hold no enemies"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case breaks its own copy, so one case's damage cannot show up in the next.
        Json copy = map;
        c.breakIt(*this, copy);
        std::vector<std::string> problems = Problems(copy);
        bool found = false;
        std::string all;
        for (const std::string& p : problems) {
            all += p + "\n";
            // Object and problem text must occur in the same message. Further messages are
            // accepted, because one break may cause several.
            found = found || (p.find(c.object) != std::string::npos && p.find(c.problem) != std::string::npos);
        }
        EXPECT_TRUE(found) << all;
    }
}

}  // namespace
