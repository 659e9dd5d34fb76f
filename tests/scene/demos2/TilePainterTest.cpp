// The tile painter sample: saved maps checked before they are taken, painting by holding the pointer
// on the map (not through the buttons), the engine tile map rebuilt to match, and a save that
// survives Clear and comes back with Load.

#include <string>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/tilemap/TileMap.h"
#include "game/samples/tilepaint/TilePainter.h"
#include "game/services/SaveSystem.h"
#include "tests/scene/samples/SamplesFixture.h"

namespace {

using Engine::Input;
using Samples::PaintedMap;
using Samples::PaintedMapSave;
using Samples::TilePainter;

TEST(PaintedMap, SavedMapsAreTakenOnlyWhenTheyFit) {
    struct Case {
        const char* name;
        PaintedMapSave save;
        bool taken;
    } cases[] = {
        {"fits", {3, 2, {0, 1, 2, 2, 1, 0}}, true},
        {"other size", {2, 3, {0, 1, 2, 2, 1, 0}}, false},
        {"too few tiles", {3, 2, {0, 1, 2}}, false},
        {"too many tiles", {3, 2, {0, 1, 2, 2, 1, 0, 1}}, false},
        {"unknown id", {3, 2, {0, 1, 7, 2, 1, 0}}, false},
        {"negative id", {3, 2, {0, 1, -1, 2, 1, 0}}, false},
    };
    for (const Case& c : cases) {
        PaintedMap map(3, 2);
        map.Fill(1);
        std::string why;
        EXPECT_EQ(map.FromSave(c.save, why), c.taken) << c.name;
        EXPECT_EQ(why.empty(), c.taken) << c.name;
        EXPECT_EQ(map.Tiles(), c.taken ? c.save.tiles : std::vector<int>(6, 1)) << c.name;
    }
}

TEST(PaintedMap, PaintingReportsOnlyRealChanges) {
    PaintedMap map(4, 3);
    map.FillBordered();
    EXPECT_EQ(map.At(0, 0), 2);
    EXPECT_EQ(map.At(1, 1), 1);
    EXPECT_FALSE(map.Paint(1, 1, 1));   // already grass
    EXPECT_TRUE(map.Paint(1, 1, 2));
    EXPECT_EQ(map.At(1, 1), 2);
    EXPECT_FALSE(map.Paint(4, 0, 1));   // outside
    EXPECT_FALSE(map.Paint(-1, 0, 1));
    EXPECT_FALSE(map.Paint(2, 1, 3));   // no such tile
    EXPECT_EQ(map.At(2, 1), 1);
    EXPECT_EQ(map.At(9, 9), 0);
}

class TilePainting : public SamplesTest::SamplesFixture {
protected:
    void SetUp() override {
        SamplesFixture::SetUp();
        ASSERT_TRUE(session.Load("TileMapPainter"));
        session.Frames(1);
        painter = Engine::SceneObject::Find("/Painter")->GetComponent<TilePainter>();
        ASSERT_NE(painter, nullptr);
    }

    // Holds the primary button on the centre of a cell for a few frames.
    void PaintCell(int column, int row) {
        Engine::Vector2 local = painter->Shown()->CellCenter(column, row);
        Engine::Vector3 world = painter->GetTransform().Position() + Engine::Vector3{local.x, local.y, 0};
        Engine::Vector3 screen = Engine::Camera::Main()->WorldToScreenPoint(world);
        // The press goes down at the start of a frame (a headless step would clear its mark first).
        Input::BeginFrame();
        Input::SetPointerPosition({screen.x, screen.y});
        Input::SetPointerButton(0, true);
        session.GetRuntime().Frame(1.0f / 60.0f);
        session.Frames(2);
        Input::SetPointerButton(0, false);
        session.Frames(2);
    }

    // The engine map shows exactly the painted ids.
    void ExpectShownMatches() const {
        const Engine::TileMap* shown = painter->Shown();
        ASSERT_NE(shown, nullptr);
        for (int r = 0; r < painter->rows; ++r)
            for (int c = 0; c < painter->columns; ++c)
                ASSERT_EQ(static_cast<int>(shown->Grid().At(c, r)), painter->Map().At(c, r)) << c << "," << r;
    }

    TilePainter* painter = nullptr;
};

TEST_F(TilePainting, HoldingThePointerPaintsTheBrushAndTheMapIsRebuilt) {
    ASSERT_EQ(painter->Map().At(3, 3), 1);
    ASSERT_TRUE(session.Click("Stone"));
    std::vector<int> afterClick = painter->Map().Tiles();
    PaintCell(3, 3);
    EXPECT_EQ(painter->Map().At(3, 3), 2);
    ExpectShownMatches();
    session.Tap(Engine::KeyCode::Alpha3);  // erase
    PaintCell(5, 2);
    EXPECT_EQ(painter->Map().At(5, 2), 0);
    ExpectShownMatches();
    // Only the two painted cells changed.
    std::vector<int> now = painter->Map().Tiles();
    int changed = 0;
    for (std::size_t k = 0; k < now.size(); ++k) changed += now[k] != afterClick[k] ? 1 : 0;
    EXPECT_EQ(changed, 2);
    // Exactly one engine map is shown after the old ones are gone.
    EXPECT_EQ(painter->GetTransform().ChildCount(), 1);
}

TEST_F(TilePainting, ASaveComesBackAfterClearAndAMisfitSaveIsRefused) {
    PaintCell(4, 4);  // grass on grass: no change
    session.Tap(Engine::KeyCode::Alpha2);
    PaintCell(4, 4);
    std::vector<int> painted = painter->Map().Tiles();
    ASSERT_TRUE(session.Click("Save"));
    ASSERT_TRUE(session.Click("Clear"));
    EXPECT_EQ(painter->Map().Tiles(), std::vector<int>(painted.size(), 0));
    ExpectShownMatches();
    ASSERT_TRUE(session.Click("Load"));
    EXPECT_EQ(painter->Map().Tiles(), painted);
    ExpectShownMatches();

    // A save of another size (an older map, a hand-edited file) leaves the map as it is.
    ASSERT_TRUE(Quillfen::Utils::SaveSystem::SaveObject(TilePainter::SAVE_NAME, PaintedMapSave{3, 3, std::vector<int>(9, 2)}, true));
    session.Tap(Engine::KeyCode::C);
    EXPECT_FALSE(painter->Load());
    EXPECT_TRUE(Logged("[TilePainter] the saved map is refused: it is 3 x 3, not 16 x 8"));
    EXPECT_EQ(painter->Map().Tiles(), std::vector<int>(painted.size(), 0));
    // A file that is not a map at all.
    ASSERT_TRUE(Quillfen::Utils::SaveSystem::Save(TilePainter::SAVE_NAME, "{\"columns\": \"many\"}", true));
    EXPECT_FALSE(painter->Load());
    EXPECT_TRUE(Logged("does not hold the saved object"));
}

}  // namespace
