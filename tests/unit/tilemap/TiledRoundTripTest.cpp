// The level map is Tiled's own: Tiled converts it to its XML format and back, and the loader reads
// what Tiled wrote exactly as it reads the committed file (cells, objects, places, properties).
// Skipped, saying why, when Tiled is not installed (scripts/setup installs it).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/Resources.h"
#include "engine/tilemap/TiledMap.h"
#include "tests/support/TempContent.h"

namespace {

namespace fs = std::filesystem;
using namespace Engine;

// The shell's "command -v" ends with 0 when the name is found. The output is thrown away because
// only that status counts.
bool HaveTiled() { return std::system("command -v tiled >/dev/null 2>&1") == 0; }

// The offscreen platform lets Qt start on a machine without a display. The shell splits the
// arguments at spaces, which is how one string carries several. The result is 0 only when the
// program ran and succeeded.
int RunTiled(const std::string& arguments) {
    return std::system(("QT_QPA_PLATFORM=offscreen tiled " + arguments + " >/dev/null 2>&1").c_str());
}

// Uses EXPECT because GoogleTest's ASSERT macros return without a value and do not compile in a
// function that returns one. After a failed load the test is already marked as failed, and the
// comparison goes on with whatever the map holds.
TiledMap LoadOrFail(const std::string& path) {
    TiledMap map;
    std::string error;
    EXPECT_TRUE(TiledLoader::Load(path, map, error)) << error;
    return map;
}

TEST(TiledRoundTripTest, TheLoaderReadsWhatTiledWrites) {
    if (!HaveTiled()) GTEST_SKIP() << "tiled is not installed (scripts/setup installs it): the round trip is not checked";
    const char* built = std::getenv("ROLLFIRE_CONTENT");
    // Has to stop the test here: building a path from a null pointer below is undefined behaviour.
    ASSERT_NE(built, nullptr);
    TestSupport::TempContent content;
    fs::create_directories(fs::path(content.Root()) / "levels");
    for (const char* file : {"Level1.tmj", "Level1.tsj"})
        fs::copy_file(fs::path(built) / "levels" / file, fs::path(content.Root()) / "levels" / file);
    std::string dir = content.Root() + "/levels/";
    // The result goes to a new name, Again.tmj, so the copied map stays as it was for comparison.
    // The second export reads the file the first one wrote, hence ASSERT for both.
    ASSERT_EQ(RunTiled("--export-map tmx " + dir + "Level1.tmj " + dir + "Level1.tmx"), 0);
    ASSERT_EQ(RunTiled("--export-map json " + dir + "Level1.tmx " + dir + "Again.tmj"), 0);

    TiledMap original = LoadOrFail("levels/Level1.tmj");
    TiledMap again = LoadOrFail("levels/Again.tmj");
    EXPECT_EQ(again.columns, original.columns);
    EXPECT_EQ(again.rows, original.rows);
    EXPECT_EQ(again.tiles, original.tiles);
    EXPECT_FLOAT_EQ(again.unitsPerTile, original.unitsPerTile);
    // Fatal, because the loop uses one index for both lists and would read past the end of the
    // shorter one.
    ASSERT_EQ(again.objectLayers.size(), original.objectLayers.size());
    std::size_t objects = 0;
    for (std::size_t l = 0; l < original.objectLayers.size(); ++l) {
        const TiledObjectLayer& a = original.objectLayers[l];
        const TiledObjectLayer& b = again.objectLayers[l];
        EXPECT_EQ(b.name, a.name);
        ASSERT_EQ(b.objects.size(), a.objects.size()) << a.name;
        ASSERT_EQ(b.properties.size(), a.properties.size()) << a.name;
        for (std::size_t i = 0; i < a.objects.size(); ++i, ++objects) {
            const TiledObject& x = a.objects[i];
            const TiledObject& y = b.objects[i];
            SCOPED_TRACE(x.name);
            EXPECT_EQ(y.id, x.id);
            EXPECT_EQ(y.name, x.name);
            EXPECT_EQ(y.type, x.type);
            EXPECT_EQ(y.point, x.point);
            EXPECT_NEAR(y.position.x, x.position.x, 1e-3);
            EXPECT_NEAR(y.position.y, x.position.y, 1e-3);
            EXPECT_NEAR(y.size.x, x.size.x, 1e-3);
            EXPECT_NEAR(y.size.y, x.size.y, 1e-3);
            EXPECT_NEAR(y.rotation, x.rotation, 1e-3);  // the XML format keeps six digits
            ASSERT_EQ(y.properties.size(), x.properties.size());
            // Properties are matched by name, so a different order is accepted. The equal counts
            // checked above make sure that none were added on the way.
            for (const TiledProperty& p : x.properties) {
                const TiledProperty* q = y.Find(p.name);
                ASSERT_NE(q, nullptr) << p.name;
                EXPECT_EQ(q->type, p.type) << p.name;
                // Floats are compared as doubles with a tolerance of a few last digits, since a
                // trip through text may change those; other types must match exactly.
                if (p.type == "float") EXPECT_DOUBLE_EQ(q->value.get<double>(), p.value.get<double>()) << p.name;
                else EXPECT_EQ(q->value, p.value) << p.name;
            }
        }
    }
    EXPECT_GT(objects, 50u);  // the whole level went through, not an empty shell
}

}  // namespace
