/*
 * Pins down how a MapPos value behaves: two depths of equality, its text forms, the saved form and
 * its parser, copies, distance and list lookup. Many expectations rest on EqualsDeep, so the first
 * test, which shows that it notices a changed offset or flag, supports the later ones. Saved text
 * is read back through both Load and the string constructor, and malformed text through TryLoad
 * and Load, which report failure differently. The tests share no state.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/pathfinding/MapPos.h"

namespace GridPathfindingSystem {
namespace {

TEST(MapPos, EqualsComparesNodesAndEqualsDeepEveryField) {
    const MapPos base(3, 4, 0.5f, -0.25f, false);
    // MapPos(3, 4) has zero offsets and a true flag, so it differs from base in all the other
    // fields and still counts as equal.
    EXPECT_TRUE(base.Equals(MapPos(3, 4)));
    EXPECT_FALSE(base.Equals(MapPos(4, 3)));
    EXPECT_TRUE(base.EqualsDeep(MapPos(3, 4, 0.5f, -0.25f, false)));
    EXPECT_FALSE(base.EqualsDeep(MapPos(3, 4, 0.5f, -0.25f, true)));
    EXPECT_FALSE(base.EqualsDeep(MapPos(3, 4, 0.5f, 0.0f, false)));
    EXPECT_FALSE(base.EqualsDeep(MapPos(3, 4, 0.0f, -0.25f, false)));
}

TEST(MapPos, TextForms) {
    EXPECT_EQ(MapPos(-2, 17).ToString(), "x:-2, y:17");
    EXPECT_EQ(MapPos(1, 2, 0.5f, -3.0f, false).ToStringThorough(), "x:1, y:2; ox:0.5, oy:-3, s: False");
    EXPECT_EQ(MapPos(1, 2).ToStringThorough(), "x:1, y:2; ox:0, oy:0, s: True");
    EXPECT_EQ(MapPos(5, 6, 0.1f, 2.5f).Save(), "5#MAPPOS#6#MAPPOS#0.1#MAPPOS#2.5#MAPPOS#True");
}

TEST(MapPos, SaveLoadRoundTripKeepsEveryField) {
    // The cases include both int limits; the lower one is written as a subtraction because
    // 2147483648 does not fit a 32-bit int. The fractions fail if Save prints too few digits to
    // get the same float back.
    const MapPos cases[] = {
        MapPos(0, 0),
        MapPos(-7, 123456, 0.1f, -0.3333333f, false),
        MapPos(2147483647, -2147483647 - 1, 1e-8f, 3.4e38f, true),
        MapPos(9, 9, -0.0f, 1.0f / 3.0f, false),
    };
    for (const MapPos& original : cases) {
        SCOPED_TRACE(original.ToStringThorough());
        EXPECT_TRUE(MapPos::Load(original.Save()).EqualsDeep(original));
        EXPECT_TRUE(MapPos(original.Save()).EqualsDeep(original));
    }
}

TEST(MapPos, LoadAcceptsAnyCaseOfBooleans) {
    EXPECT_FALSE(MapPos::Load("1#MAPPOS#2#MAPPOS#0#MAPPOS#0#MAPPOS#false").straightToOffset);
    EXPECT_TRUE(MapPos::Load("1#MAPPOS#2#MAPPOS#0#MAPPOS#0#MAPPOS#TRUE").straightToOffset);
}

TEST(MapPos, MalformedTextLogsAndGivesOrigin) {
    // Among these are too few and too many fields, letters in place of a number, an unknown
    // boolean word and a number beyond the int range.
    const char* cases[] = {
        "",
        "1#MAPPOS#2",
        "1#MAPPOS#2#MAPPOS#0#MAPPOS#0#MAPPOS#True#MAPPOS#5",
        "a#MAPPOS#2#MAPPOS#0#MAPPOS#0#MAPPOS#True",
        "1#MAPPOS#2#MAPPOS#x#MAPPOS#0#MAPPOS#True",
        "1#MAPPOS#2#MAPPOS#0#MAPPOS#0#MAPPOS#yes",
        "99999999999#MAPPOS#2#MAPPOS#0#MAPPOS#0#MAPPOS#True",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        Engine::LogCapture log;
        EXPECT_FALSE(MapPos::TryLoad(text).has_value());
        EXPECT_TRUE(MapPos::Load(text).EqualsDeep(MapPos(0, 0)));
        // The count spans both calls above, so TryLoad and Load together may add only one matching
        // entry.
        EXPECT_EQ(log.Count("MapPos"), 1);
    }
}

TEST(MapPos, CopiesAndOffsets) {
    MapPos pos(4, 5, 0.25f, 0.75f, false);
    EXPECT_TRUE(pos.Clone().EqualsDeep(pos));
    EXPECT_TRUE(pos.ClearOffset().EqualsDeep(MapPos(4, 5)));
    EXPECT_TRUE(pos.AddPosCopy(-1, 2).EqualsDeep(MapPos(3, 7)));
    EXPECT_TRUE(pos.EqualsDeep(MapPos(4, 5, 0.25f, 0.75f, false)));  // copies leave the original alone
    // Only the offsets go to zero here and the flag stays false, whereas ClearOffset above gives a
    // copy whose flag is true.
    pos.ResetOffset();
    EXPECT_TRUE(pos.EqualsDeep(MapPos(4, 5, 0.0f, 0.0f, false)));
}

TEST(MapPos, DistanceAndListContains) {
    // Steps along each axis are added: |1 - (-2)| + |1 - 5| = 3 + 4 = 7.
    EXPECT_EQ(MapPos::Distance(MapPos(1, 1), MapPos(-2, 5)), 7);
    EXPECT_EQ(MapPos::Distance(MapPos(3, 3), MapPos(3, 3)), 0);
    const std::vector<MapPos> list = {MapPos(1, 2), MapPos(3, 4, 0.5f, 0.5f, false)};
    // The stored entry has offsets of 0.5 and a false flag, so the lookup must compare nodes only,
    // as Equals does.
    EXPECT_TRUE(MapPos::ListContains(list, MapPos(3, 4)));
    EXPECT_FALSE(MapPos::ListContains(list, MapPos(4, 3)));
    EXPECT_FALSE(MapPos::ListContains({}, MapPos(0, 0)));
}

}  // namespace
}  // namespace GridPathfindingSystem
