// Frames, tweening, corner geometry and body parts.

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "game/animation/AnimLoadError.h"
#include "game/animation/BodyPart.h"
#include "game/animation/UVType.h"
#include "tests/unit/animation/AnimTestSupport.h"

using namespace V_AnimationSystem;
using AnimTest::Key;

// The later keyframe's count decides: it gives frameCount - 2 in-between frames, and none for
// counts of 1 or 2. A count of 7 gives 5, so 7 frames come back with the two keyframes.
TEST(Tweening, KeyframeCountDecidesTheInBetweenFrames) {
    struct Case {
        int frameCount;
        int inBetween;
    };
    for (Case c : {Case{1, 0}, Case{2, 0}, Case{3, 1}, Case{4, 2}, Case{7, 5}}) {
        auto frames = V_Skeleton_Frame::Smooth({Key(1, {0, 0, 0}), Key(c.frameCount, {8, 4, 0})});
        EXPECT_EQ(static_cast<int>(frames.size()), 2 + c.inBetween) << "frameCount " << c.frameCount;
    }
}

// With a count of 4 the two in-between frames sit at 1/4 and 2/4 of the way: x goes 0, 2, 4 and
// then straight to 8 at the keyframe. The step is one over the count, not one over the number of
// gaps.
TEST(Tweening, InBetweenFramesSitAtStepsOfOneOverN) {
    auto p = Key(1, {0, 0, 0}, 0.0f, "", 7);
    p->pivot = {0.5f, -0.5f};
    // The corners are stored values, so writing the pivot field directly needs this call to bring
    // them up to date.
    p->RefreshVertices();
    auto k = Key(4, {8, -4, 2}, 40.0f, "HIT", 9);
    auto frames = V_Skeleton_Frame::Smooth({p, k});
    ASSERT_EQ(frames.size(), 4u);
    // Pointer comparison: the keyframes themselves are passed through, not copies of them.
    EXPECT_EQ(frames[0], p);
    EXPECT_EQ(frames[3], k);
    for (int j = 1; j <= 2; ++j) {
        const V_Skeleton_Frame& f = *frames[j];
        float t = static_cast<float>(j) / 4.0f;
        EXPECT_FLOAT_EQ(f.pos.x, 8 * t);
        EXPECT_FLOAT_EQ(f.pos.y, -4 * t);
        EXPECT_FLOAT_EQ(f.pos.z, 2 * t);
        EXPECT_FLOAT_EQ(f.rot, 40 * t);
        // A count of -1 marks an in-between frame, which is how it is told from a keyframe.
        EXPECT_EQ(f.frameCount, -1);
        EXPECT_FALSE(f.IsKeyframe());
        // The trigger stays with the keyframe alone. If tweened frames carried it too, one HIT
        // would be reported several times.
        EXPECT_EQ(f.trigger, "");
        EXPECT_EQ(f.uvType, p->uvType);
        // Values that can't be blended come from the earlier keyframe: 7 and not the later 9.
        EXPECT_EQ(f.sortingOrder, 7);
        EXPECT_EQ(f.baseSortingOrder, 0);
        EXPECT_EQ(f.pivot, p->pivot);
    }
}

// Tweening adds one frame before b and one before c, so three frames become five and c moves from
// index 2 to index 4. The selected index has to follow the keyframe, or the track would jump back
// to b.
TEST(Tweening, RemakeTweenKeepsTheShownKeyframe) {
    auto a = Key(1, {0, 0, 0}), b = Key(3, {1, 0, 0}), c = Key(3, {2, 0, 0});
    auto track = AnimTest::Track("Body", {a, b, c});
    track->SelectFrame(2);  // c, before tweening
    track->RemakeTween();
    ASSERT_EQ(track->framesLength, 5);
    EXPECT_EQ(track->GetCurrentFrameNumberIndex(), 4);
    EXPECT_EQ(track->GetCurrentFrame(), c);
}

// The corners are relative to the frame's position: the frame sits at (5, 5), yet the centred quad
// runs from (-1, -1) to (1, 1). A pivot of 1 moves the quad by minus half its size, so (1, 1)
// gives (-2, -2) to (0, 0).
TEST(FrameGeometry, PivotMovesTheQuadAroundThePosition) {
    struct Case {
        Engine::Vector2 pivot;
        Engine::Vector3 v00, v11;
    };
    // size 1 on a square rectangle: a 2 x 2 quad.
    for (Case c : {Case{{0, 0}, {-1, -1}, {1, 1}}, Case{{1, 1}, {-2, -2}, {0, 0}}, Case{{-1, -1}, {0, 0}, {2, 2}}}) {
        auto f = Key(1, {5, 5, 0});
        // Set before SetPivot, which recomputes the corners and so picks up the square shape.
        f->uvType = AnimTest::SquareRect();
        f->SetPivot(c.pivot);
        EXPECT_EQ(f->v00, c.v00);
        EXPECT_EQ(f->v11, c.v11);
    }
}

TEST(FrameGeometry, RotationTurnsTheCornersAndTheHeightRatioShapesThem) {
    auto f = V_Skeleton_Frame::Copied(1, {}, 90.0f, "",
                                      std::make_shared<UVType>("wide", 0.0f, 0.0f, 0.25f, 0.25f, "sheet", 1024, 512), 2.0f,
                                      1.0f, 1.0f, 0, {}, {});
    // 4 wide, 2 high (ratio 0.5), turned by 90 degrees: the top-right corner (2, 1) goes to (-1, 2).
    EXPECT_NEAR(f->v11.x, -1.0f, 1e-5f);
    // Compared with a tolerance because the sine and cosine of 90 degrees aren't exact in floats.
    EXPECT_NEAR(f->v11.y, 2.0f, 1e-5f);
}

// The rectangle is twice as wide as high in pixels, but the corners made on loading ignore that
// and reach 1 in height. RefreshVertices applies the ratio of 0.5.
TEST(FrameGeometry, LoadingConstructorUsesRatioOneUntilRecomputed) {
    auto rect = std::make_shared<UVType>("wide", 0.0f, 0.0f, 0.25f, 0.25f, "sheet", 1024, 512);
    auto f = V_Skeleton_Frame::Loaded(1, {}, 1.0f, 0.0f, "", rect, 1.0f, 1.0f, 0, {}, {});
    EXPECT_FLOAT_EQ(f->v11.y, 1.0f);
    f->RefreshVertices();
    EXPECT_FLOAT_EQ(f->v11.y, 0.5f);
}

// The bonuses are folded into the clone's base: 10 + 20 gives a rotation of 30, and (1, 2) + (1,
// 0) gives (2, 2). A bonus applied to the clone later therefore starts from what was shown. The
// sorting order is carried over, but its base is 0.
TEST(FrameClone, CurrentValuesBecomeTheBaseOfTheClone) {
    auto f = Key(1, {1, 2, 0}, 10.0f, "", 5);
    f->ApplyBonusRotation(20.0f);
    f->ApplyBonusPosition({1, 0, 0});
    auto clone = f->Clone();
    EXPECT_FLOAT_EQ(clone->GetBaseRotation(), 30.0f);
    EXPECT_EQ(clone->GetBasePosition(), (Engine::Vector3{2, 2, 0}));
    EXPECT_EQ(clone->sortingOrder, 5);
    EXPECT_EQ(clone->baseSortingOrder, 0);
    EXPECT_EQ(clone->uvType, f->uvType);
    // CloneNew differs in the frame count, which it sets to 0.
    EXPECT_EQ(f->CloneNew()->frameCount, 0);
}

// The ratio compares pixels, not texture coordinates: 0.25 of 512 high over 0.25 of 1024 wide is
// 128 / 256 = 0.5. A rectangle with a single coordinate can't be measured and counts as square.
TEST(UVTypeRatio, HeightRatioFollowsTheSheetSize) {
    EXPECT_FLOAT_EQ(UVType("a", 0, 0, 0.25f, 0.25f, "s", 512, 512).GetHeightRatio(), 1.0f);
    EXPECT_FLOAT_EQ(UVType("a", 0, 0, 0.25f, 0.25f, "s", 1024, 512).GetHeightRatio(), 0.5f);
    EXPECT_FLOAT_EQ(UVType({{0, 0}}, "few", 1, "s", 10, 20).GetHeightRatio(), 1.0f);
}

// A rectangle without width or on a sheet without size has no proportions: stored ones are refused
// with the reason, and ones made in code give square corners, never NaN.
TEST(UVTypeRatio, ARectangleWithoutWidthOrSheetSizeIsRefused) {
    struct Case {
        const char* name;
        UVType rect;
        std::string stored;  // empty: the rectangle's own saved form
        const char* reason;
    };
    const std::string SAVED_SQUARE = UVType("sq", 0, 0, 0.25f, 0.25f, "s", 512, 512).Save();
    // Cuts the saved text at its last 512, one of the two sheet sizes, and puts a word there, so
    // the rest of the record stays valid and only the size fails to parse.
    const std::string UNREADABLE = SAVED_SQUARE.substr(0, SAVED_SQUARE.rfind("512")) + "wide";
    const Case cases[] = {
        {"no width", UVType("thin", 0.25f, 0, 0.25f, 0.5f, "s", 512, 512), "", "has no width"},
        {"sheet width 0", UVType("a", 0, 0, 0.25f, 0.25f, "s", 0, 512), "", "has no readable sheet size"},
        {"sheet height 0", UVType("a", 0, 0, 0.25f, 0.25f, "s", 512, 0), "", "has no readable sheet size"},
        {"unreadable sheet size", UVType("sq", 0, 0, 0.25f, 0.25f, "s", 512, 512), UNREADABLE, "has no readable sheet size"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case with its own stored text is skipped here, because its rectangle in memory is
        // sound and only the text is damaged.
        if (c.stored.empty()) {
            EXPECT_FLOAT_EQ(c.rect.GetHeightRatio(), 1.0f);
        }
        try {
            UVType::Load(c.stored.empty() ? c.rect.Save() : c.stored);
            // Reached only if Load returned normally; an exception of another type passes the
            // handler and fails the test by itself.
            ADD_FAILURE() << "loaded";
        } catch (const AnimLoadError& e) {
            // Looks for the reason inside the message, so the message may also name the rectangle
            // or its source.
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
    auto frame = AnimTest::Key(1, {});
    // Left and right edge are both 0.25, so a plain division by the width would give infinity or
    // NaN in the corners.
    frame->uvType = std::make_shared<UVType>("thin", 0.25f, 0, 0.25f, 0.5f, "s", 512, 512);
    frame->RefreshVertices();
    EXPECT_TRUE(std::isfinite(frame->v11.x) && std::isfinite(frame->v11.y));
}

TEST(UVTypePresets, TheQuotedPresetsAndTheFamilies) {
    UVType::Init();
    // The exact number of presets, so adding or removing one has to be matched here.
    EXPECT_EQ(UVType::Presets().size(), 88u);
    ASSERT_TRUE(UVType::dHeadDown);
    EXPECT_EQ(UVType::dHeadDown->id, 100);
    EXPECT_EQ(UVType::dHeadDown->customName, "Default Head Down");
    EXPECT_EQ(UVType::dHeadDown->GetUVCoordsString(), "[0,0.75]-[0.25,1]");
    EXPECT_EQ(UVType::dHeadUp->id, 101);
    EXPECT_EQ(UVType::dHeadUp->GetUVCoordsString(), "[0.5,0.75]-[0.75,1]");
    EXPECT_EQ(UVType::GetPreset("dMarine_Gun_InvertH")->customName, "Default Marine Gun Invert H");
    EXPECT_EQ(UVType::GetPreset("dChicken_BodyLeft")->customName, "Default Chicken Body Left");
    EXPECT_EQ(UVType::GetPreset("dChicken_BodyLeft")->id, 702);
}

// Equality goes by the custom name alone: ids 3 and 99 with the same name are equal. A part made
// from a preset takes its name from it, and one made from a free name is marked Custom.
TEST(BodyPartIdentity, NamesDecideAndPresetsNameThemselves) {
    EXPECT_TRUE(BodyPart(3, "Cape").Equals(BodyPart(99, "Cape")));
    EXPECT_FALSE(BodyPart("Cape").Equals(BodyPart("Cap")));
    EXPECT_EQ(BodyPart(BodyPart::HandL).customName, "HandL");
    EXPECT_EQ(BodyPart("Cape").preset, BodyPart::Custom);
}
