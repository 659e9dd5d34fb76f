// The stored text format, the container and loading with damaged files.

#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/animation/AnimLoadError.h"
#include "game/animation/Base64.h"
#include "game/animation/CLZF2.h"
#include "game/animation/SaveSystem.h"
#include "game/animation/UnitAnim.h"
#include "game/animation/UnitAnimType.h"
#include "game/animation/V_Animation.h"
#include "tests/unit/animation/AnimTestSupport.h"

using namespace V_AnimationSystem;
using AnimTest::Key;

namespace {
// F separates the fields inside one frame, while FL closes a frame in a list, the last one
// included.
const std::string F = "#SKELETONFRAME#";
const std::string FL = "#SKELETONFRAMELIST#";

// Writes the shortest frame the tests use, with four fields. The position is given in thousandths,
// so "1000,0,0" means x = 1, and the last field is the rotation.
std::string FrameText(int frameCount, const std::string& pos) { return std::to_string(frameCount) + F + pos + F + "1" + F + "0"; }
}  // namespace

TEST(StoredText, ListsNeedTheirClosingToken) {
    std::string a = FrameText(1, "0,0,0"), b = FrameText(1, "1000,0,0");
    auto load = [](const std::string& s) { return V_Animation::Load_List<AnimTest::FramePtr>(s, &V_Skeleton_Frame::Load, FL); };
    EXPECT_EQ(load(a + FL + b + FL).size(), 2u);
    // Without the closing token the second frame is dropped silently rather than read as a partial
    // entry. The remaining frame sits at the origin, which identifies it as the first one.
    auto withoutLast = load(a + FL + b);
    ASSERT_EQ(withoutLast.size(), 1u);
    EXPECT_EQ(withoutLast[0]->pos, (Engine::Vector3{}));
    // An empty list is stored as empty text, with no lone separator.
    EXPECT_EQ(V_Animation::Save_List<int>({}, [](const int&) { return std::string("x"); }, FL), "");
}

TEST(StoredText, AFrameWithFourFieldsTakesTheDefaults) {
    // Only count, position, size and rotation are present. Everything checked from the trigger
    // onwards is filled in by the loader.
    auto f = V_Skeleton_Frame::Load(FrameText(3, "1500,-250,0"));
    EXPECT_EQ(f->frameCount, 3);
    EXPECT_EQ(f->pos, (Engine::Vector3{1.5f, -0.25f, 0}));
    EXPECT_EQ(f->trigger, "");
    ASSERT_TRUE(f->uvType);
    EXPECT_EQ(f->uvType->textureName, "defaultSpriteSheet");
    EXPECT_EQ(f->uvType->GetUVCoordsString(), "[0,0]-[1,1]");
    EXPECT_FLOAT_EQ(f->scaleX, 1.0f);
    EXPECT_FLOAT_EQ(f->scaleY, 1.0f);
    EXPECT_EQ(f->sortingOrder, -100);
    EXPECT_EQ(f->baseSortingOrder, -100);
    EXPECT_EQ(f->pivot, (Engine::Vector2{}));
    EXPECT_EQ(f->v11offset, (Engine::Vector3{}));
}

TEST(StoredText, BodyPartForms) {
    struct Case {
        std::string text;
        int preset;
        std::string name;
    };
    // A bare preset name is turned into its number, while the long form takes number and name as
    // written. An empty name stays empty even when the number belongs to a preset, as 3 does for
    // HandR.
    for (const Case& c : {Case{"HandL", 2, "HandL"}, Case{"99#BODYPART#Cape", 99, "Cape"}, Case{"3#BODYPART#", 3, ""},
                          Case{"17#BODYPART#Weapon", 17, "Weapon"}}) {
        BodyPart part = BodyPart::Load(c.text);
        EXPECT_EQ(part.preset, c.preset) << c.text;
        EXPECT_EQ(part.customName, c.name) << c.text;
    }
}

TEST(StoredText, VectorsAreRoundedThousandths) {
    EXPECT_EQ(V_Animation::Save_Vector3({0.25f, -0.5f, 1.0f}), "250,-500,1000");
    EXPECT_EQ(V_Animation::Load_Vector3("250,-500,1000"), (Engine::Vector3{0.25f, -0.5f, 1.0f}));
    // Scaled by 1000 the values are 2.5, 3.5 and -0.1. The two ties go to the even neighbours 2
    // and 4, and the small negative is written as 0 without a minus sign.
    EXPECT_EQ(V_Animation::Save_Vector3({0.0025f, 0.0035f, -0.0001f}), "2,4,0");  // halves to even
    EXPECT_EQ(V_Animation::Save_Vector2({1.5f, 2}, 1000), "1500,2000");
}

TEST(StoredText, NumbersParseStrictlyOrFallBack) {
    EXPECT_EQ(V_Animation::Parse_Int("12"), 12);
    // One stray character rejects the whole text instead of keeping the leading 1. The fallback is
    // -1 unless the caller passes another, as the next check does with 7.
    EXPECT_EQ(V_Animation::Parse_Int("1x"), -1);
    EXPECT_EQ(V_Animation::Parse_Int("", 7), 7);
    EXPECT_FLOAT_EQ(V_Animation::Parse_Float("0.05", 1), 0.05f);
    // A decimal comma is not accepted; the result is the fallback 1, not the 0 before the comma.
    EXPECT_FLOAT_EQ(V_Animation::Parse_Float("0,05", 1), 1.0f);
    // The comparison is exact: the written text needs enough digits to give back the identical
    // float, also for 1/3 and for very small values.
    for (float v : {0.05f, 0.1f, 1.0f / 3.0f, 1500.0f, -2.0f, 1e-7f})
        EXPECT_EQ(std::strtof(V_Animation::FloatToString(v).c_str(), nullptr), v) << V_Animation::FloatToString(v);
}

TEST(StoredText, WritingThenReadingGivesTheSameKeyframes) {
    // The frame counts 2, 6 and 4 are even because the stored form holds half of each count, and
    // an odd one would not survive. Only the middle key has a trigger, so an empty trigger is
    // covered as well.
    auto anim = AnimTest::Anim(
        "dTest_Walk", {AnimTest::Tweened("Body", {Key(2, {0, 0, 0}, 0, "", 3), Key(6, {1, 0.5f, 0}, 45, "HIT", 3), Key(4, {0, 1, 0}, -30)}, 0.05f)});
    auto loaded = UnitAnim::Load(anim->Save());
    EXPECT_EQ(loaded->name, "dTest_Walk");
    ASSERT_EQ(loaded->anims.size(), 1u);
    const auto& original = anim->anims[0];
    const auto& back = loaded->anims[0];
    EXPECT_EQ(back->framesLength, original->framesLength);
    EXPECT_FLOAT_EQ(back->frameRate, 0.05f);
    auto keys = back->GetKeyframes(), expected = original->GetKeyframes();
    // Sizes are asserted before the loop, as it indexes both lists with the same counter.
    ASSERT_EQ(keys.size(), expected.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(keys[i]->frameCount, expected[i]->frameCount);
        EXPECT_EQ(keys[i]->pos, expected[i]->pos);
        EXPECT_FLOAT_EQ(keys[i]->rot, expected[i]->rot);
        EXPECT_EQ(keys[i]->trigger, expected[i]->trigger);
        EXPECT_EQ(keys[i]->sortingOrder, expected[i]->sortingOrder);
        // Loading creates its own UV objects, so they are compared by their coordinates and not by
        // identity.
        EXPECT_EQ(keys[i]->uvType->GetUVCoordsString(), expected[i]->uvType->GetUVCoordsString());
    }
    EXPECT_EQ(back->frames[2]->pos, original->frames[2]->pos);  // in-between frames rebuilt
}

TEST(StoredText, AnOddFrameCountComesBackOneLower) {
    auto anim = AnimTest::Anim("odd", {AnimTest::Tweened("Body", {Key(2, {}), Key(5, {1, 0, 0})})});
    auto back = UnitAnim::Load(anim->Save());
    // Five is halved to 2 when stored and doubled to 4 when loaded. The length of the track
    // follows the rounded count.
    EXPECT_EQ(back->anims[0]->GetKeyframes()[1]->frameCount, 4);
    EXPECT_EQ(back->anims[0]->framesLength, 4);
}

// A container assembled by hand from the text rules, not by the writing side.
TEST(Container, AHandWrittenContainerLoadsToTheExpectedFrames) {
    // The corners are in thousandths too, so they cover half of the sheet in each direction: 512
    // by 256 of 1024 by 512. That is the height ratio of 0.5 behind the corner check at the end.
    std::string uv = "99#UVTYPE#0,500#VECTOR2ARR#500,500#VECTOR2ARR#0,0#VECTOR2ARR#500,0#VECTOR2ARR##UVTYPE#Half#UVTYPE#321"
                     "#UVTYPE#Characters#UVTYPE#1024#UVTYPE#512";
    // Two separators in a row leave the trigger field empty; it cannot be left out, because the
    // fields are read by position.
    std::string frameA = "1" + F + "0,0,0" + F + "2" + F + "0" + F + F + uv + F + "1" + F + "1" + F + "4" + F + "0,0";
    // Differs from the first frame in position, rotation, x scale, trigger and pivot, so the
    // interpolated frames between them have something to show.
    std::string frameB = "3" + F + "2000,-1000,0" + F + "2" + F + "90" + F + "HIT" + F + uv + F + "2" + F + "1" + F + "4" + F +
                         "500,0";
    std::string track = "3#BODYPART#HandR#SKELETONANIM##SKELETONANIM#0.2#SKELETONANIM#" + frameA + FL + frameB + FL;
    // Each track is closed by its list token, and the animation's name follows after #ANIMATION#.
    std::string payload = track + "#SKELETONANIMLIST#" + "#ANIMATION#" + "dHand_Poke";
    // Compression comes first and Base64 second. This has to precede the header, which stores the
    // length of the encoded text and not that of the raw payload.
    std::string compressedPayload = Base64::Encode(CLZF2::Compress(payload));
    std::string header = std::to_string(compressedPayload.size()) + "#HEADER#1.00#HEADER#05-06-20_10-11-12#HEADER#1.00";
    std::string compressedHeader = Base64::Encode(CLZF2::Compress(header));
    std::string bytes;
    // Appended as a single character, since a zero byte in a string literal would end the text.
    bytes += '\0';
    // The header length takes two bytes, low byte first: a length of 300 would be written as 44
    // and 1, because 300 = 1 x 256 + 44.
    bytes += static_cast<char>(compressedHeader.size() & 0xFF);
    bytes += static_cast<char>(compressedHeader.size() >> 8);
    bytes += compressedHeader + compressedPayload;

    SaveSystem::FileData data;
    ASSERT_TRUE(SaveSystem::Load(bytes, data));
    EXPECT_EQ(data.headerData.date, "05-06-20_10-11-12");
    auto anim = UnitAnim::Load(data.save);
    EXPECT_EQ(anim->name, "dHand_Poke");
    ASSERT_EQ(anim->anims.size(), 1u);
    const auto& t = *anim->anims[0];
    EXPECT_EQ(t.bodyPart.preset, 3);
    EXPECT_EQ(t.bodyPart.customName, "HandR");
    EXPECT_FLOAT_EQ(t.frameRate, 0.1f);     // stored rate / 2
    ASSERT_EQ(t.framesLength, 6);            // stored count 3 -> 6: four in-between frames
    EXPECT_EQ(t.frames[5]->frameCount, 6);
    EXPECT_EQ(t.frames[5]->trigger, "HIT");
    EXPECT_EQ(t.frames[5]->pos, (Engine::Vector3{2, -1, 0}));
    // Frame 1 lies one sixth of the way from the first key to the second: x is 2/6, the rotation
    // 90/6 = 15 and the x scale 1 + 1/6.
    EXPECT_NEAR(t.frames[1]->pos.x, 2.0f / 6.0f, 1e-6f);
    EXPECT_NEAR(t.frames[1]->rot, 15.0f, 1e-4f);
    EXPECT_NEAR(t.frames[1]->scaleX, 1.0f + 1.0f / 6.0f, 1e-6f);
    EXPECT_EQ(t.frames[5]->pivot, (Engine::Vector2{0.5f, 0}));
    EXPECT_EQ(t.frames[0]->sortingOrder, 4);
    EXPECT_EQ(t.frames[0]->uvType->id, 321);
    // The loader recomputed the corners with the rectangle's height ratio 0.5: 4 wide, 2 high.
    EXPECT_EQ(t.frames[0]->v11, (Engine::Vector3{2, 1, 0}));
}

TEST(Container, HeaderFieldsKeepTheirOrder) {
    auto header = SaveSystem::HeaderData::Generate("abc", "01-02-03_04-05-06");
    // The leading 3 is the length of "abc"; the date is passed in, which keeps the expected text
    // fixed.
    EXPECT_EQ(header.Save(), "3#HEADER#1.00#HEADER#01-02-03_04-05-06#HEADER#1.00");
    auto back = SaveSystem::HeaderData::Load(header.Save());
    EXPECT_EQ(back.saveByteLength, 3);
    EXPECT_EQ(back.date, "01-02-03_04-05-06");
    EXPECT_EQ(back.animationVersion, "1.00");
    EXPECT_EQ(back.headerDataVersion, "1.00");
}

TEST(Container, EmptyInputsCompressToEmptyOutputs) {
    EXPECT_EQ(CLZF2::Compress(""), "");
    EXPECT_EQ(CLZF2::Decompress(""), "");
    // A long run of one character makes the decompressor copy from output it has already written.
    std::string text(5000, 'a');
    EXPECT_EQ(CLZF2::Decompress(CLZF2::Compress(text)), text);
}

TEST(Container, AStreamExpandingBeyondTheLimitIsRefused) {
    // A few hundred kilobytes of repeats that would expand to just over 16 MiB.
    const std::string bomb = CLZF2::Compress(std::string(CLZF2::MAX_OUTPUT_BYTES + 1, 'a'));
    // The input stays below 1 MiB, so the refusal has to come from the size it expands to and not
    // from the size of the stream.
    ASSERT_LT(bomb.size(), 1u << 20);
    // Caught by hand because the message is checked as well as the type. Reaching the line after
    // the call means nothing was thrown, and that is reported as a failure.
    try {
        CLZF2::Decompress(bomb);
        ADD_FAILURE() << "an oversized stream was expanded";
    } catch (const AnimLoadError& error) {
        EXPECT_STREQ(error.what(), "compressed data expands beyond the size limit of 16 MiB");
    }
    // Exactly the limit still passes, so the limit itself is allowed and the first refused size is
    // one byte more.
    const std::string fits(CLZF2::MAX_OUTPUT_BYTES, 'b');
    EXPECT_EQ(CLZF2::Decompress(CLZF2::Compress(fits)).size(), fits.size());
}

TEST(Container, DamagedFilesFailWithAReason) {
    std::string good = SaveSystem::Build(SaveSystem::FileType::Animation, AnimTest::StillAnim("ok", {"Body"})->Save());
    std::string lyingLength = good;
    // The two length bytes, low one first, now read 0x7FFF and claim a header of 32,767 bytes.
    lyingLength[1] = static_cast<char>(0xFF), lyingLength[2] = static_cast<char>(0x7F);
    std::string badPayload = good;
    // The asterisk is outside the Base64 alphabet, and five characters from the end it falls
    // within the encoded text, ahead of any padding.
    badPayload[badPayload.size() - 5] = '*';
    // The strings starting with a zero byte are given an explicit size, since they would otherwise
    // come out empty. They cover a length field that is cut off and one that promises 65,535 bytes
    // with nothing behind it.
    for (const std::string& bytes : {std::string(), std::string("\0\x01", 2), good.substr(0, good.size() - 10), lyingLength,
                                     badPayload, std::string("\0\xFF\xFF", 3)}) {
        // A new capture for each input, so that the message of one damaged file cannot satisfy the
        // check of the next.
        Engine::LogCapture log;
        SaveSystem::FileData data;
        EXPECT_FALSE(SaveSystem::Load(bytes, data));
        EXPECT_TRUE(log.Contains("Load Failed: ")) << bytes.size();
        // Failure is reported by the return value and the log, without an exception, and leaves no
        // partial payload for the caller.
        EXPECT_TRUE(data.save.empty());
    }
}

TEST(StoredText, TracksWithoutFramesOrWithHugeCountsAreRefused) {
    // Wraps a frame list in an otherwise valid track and animation, so a refusal can only be due
    // to the frames.
    auto track = [](const std::string& frames) {
        return "1#BODYPART#Body#SKELETONANIM##SKELETONANIM#0.1#SKELETONANIM#" + frames + "#SKELETONANIMLIST##ANIMATION#x";
    };
    // Both counts fit a 32-bit int when parsed, but loading doubles them, and 4,000,000,000
    // exceeds its maximum of 2,147,483,647. They have to end in an error, not in a wrapped number
    // or a huge allocation.
    EXPECT_THROW(UnitAnim::Load(track(FrameText(1, "0,0,0") + FL + FrameText(-2000000000, "0,0,0") + FL)), AnimLoadError);
    EXPECT_THROW(UnitAnim::Load(track(FrameText(1, "0,0,0") + FL + FrameText(2000000000, "0,0,0") + FL)), AnimLoadError);
    EXPECT_THROW(UnitAnim::Load(track("")), AnimLoadError);
    // NaN compares false with everything, so a test for "at most 0" alone would let it through;
    // infinity would pass as above 0.
    for (const char* duration : {"0", "-0.1", "NaN", "inf"}) {
        std::string text = "1#BODYPART#Body#SKELETONANIM##SKELETONANIM#" + std::string(duration) + "#SKELETONANIM#" +
                           FrameText(1, "0,0,0") + FL + "#SKELETONANIMLIST##ANIMATION#x";
        EXPECT_THROW(UnitAnim::Load(text), AnimLoadError) << "frame duration " << duration;
    }
    // A large but reasonable count is accepted: 10,000 doubles to 20,000, and the first key's
    // count adds nothing to the length.
    EXPECT_EQ(UnitAnim::Load(track(FrameText(1, "0,0,0") + FL + FrameText(10000, "0,0,0") + FL))->anims[0]->framesLength, 20000);
}

TEST(Loading, ADamagedResourceIsSkippedAndTheOthersLoad) {
    AnimTest::TempContent content;
    auto first = AnimTest::StillAnim("aFirst", {"Body"});
    auto last = AnimTest::StillAnim("zLast", {"Body"});
    content.Write(*first);
    content.Write(*last);
    std::string good = SaveSystem::Build(SaveSystem::FileType::Animation, AnimTest::StillAnim("mid", {"Body"})->Save());
    // Half of a valid file: this one breaks at the container, while the next two are intact
    // containers whose animation text is at fault.
    content.WriteBytes("AnimationData/_Default/Animations/mTruncated.txt", good.substr(0, good.size() / 2));
    content.WriteBytes("AnimationData/_Default/Animations/nBadNumber.txt",
                       SaveSystem::Build(SaveSystem::FileType::Animation,
                                         "1#BODYPART#Body#SKELETONANIM##SKELETONANIM#fast#SKELETONANIM#" + FrameText(1, "0,0,0") +
                                             FL + "#SKELETONANIMLIST##ANIMATION#bad"));
    content.WriteBytes("AnimationData/_Default/Animations/oStopped.txt",
                       SaveSystem::Build(SaveSystem::FileType::Animation,
                                         "1#BODYPART#Body#SKELETONANIM##SKELETONANIM#0#SKELETONANIM#" + FrameText(1, "0,0,0") +
                                             FL + "#SKELETONANIMLIST##ANIMATION#stopped"));
    // Capturing starts before Init, as the messages are logged while the files are being loaded.
    Engine::LogCapture log;
    V_Animation::Init();
    // One message for each damaged file, so a failure neither stops the loading nor is reported
    // twice.
    EXPECT_EQ(log.Count("Load Failed: "), 3);
    EXPECT_EQ(log.Count("frame duration '0' of track 'Body' is not above 0"), 1);
    // Lookups use the name stored inside the animation, not the file name, hence "stopped" and
    // "bad" here.
    EXPECT_FALSE(UnitAnim::GetUnitAnim("stopped"));
    EXPECT_TRUE(UnitAnim::GetUnitAnim("aFirst"));
    EXPECT_TRUE(UnitAnim::GetUnitAnim("zLast"));
    EXPECT_FALSE(UnitAnim::GetUnitAnim("bad"));
}

TEST(Loading, DefaultFolderWinsAndTypesLinkByName) {
    AnimTest::TempContent content;
    auto down = AnimTest::StillAnim("dX_IdleDown", {"Body"});
    auto up = AnimTest::StillAnim("dX_IdleUp", {"Body", "Head"});
    content.Write(*down);
    content.Write(*up);
    // Same name, different folder, and three tracks instead of one: the number of tracks later
    // shows which file won the lookup.
    auto shadow = AnimTest::StillAnim("dX_IdleDown", {"Body", "Head", "FootL"});
    content.Write(*shadow, "Animations");
    auto type = UnitAnimType::CreateNew("dX_Idle");
    type->SetAnims(down, up, nullptr, nullptr);
    content.WriteType(*type);
    V_Animation::Init();
    EXPECT_EQ(UnitAnim::GetUnitAnim("dX_IdleDown")->anims.size(), 1u);
    EXPECT_EQ(UnitAnim::GetUnitAnimList().size(), 3u);
    auto loaded = UnitAnimType::GetUnitAnimType("dX_Idle");
    ASSERT_TRUE(loaded);
    // The loaded type points at the very object the lookup by name returns, not at a copy of its
    // own. The up-right diagonal is served by the up animation.
    EXPECT_EQ(loaded->GetUnitAnim(UnitAnim::AnimDir::UpRight), UnitAnim::GetUnitAnim("dX_IdleUp"));
    // No left animation was given, and the direction stays empty instead of borrowing another one.
    EXPECT_FALSE(loaded->GetUnitAnim(UnitAnim::AnimDir::Left));
    // Started after Init, so it holds what the failed lookup logs and nothing from loading.
    Engine::LogCapture log;
    EXPECT_FALSE(UnitAnimType::GetUnitAnimType("dNobody"));
    EXPECT_TRUE(log.Contains("#### UNIT ANIM TYPE NOT FOUND: dNobody"));
}

TEST(TypeFill, DownAndUpFillTheDiagonalsAndAnExactNameFillsAll) {
    AnimTest::TempContent content;
    content.Write(*AnimTest::StillAnim("dY_WalkDown", {"Body"}));
    content.Write(*AnimTest::StillAnim("dY_WalkUp", {"Body"}));
    content.Write(*AnimTest::StillAnim("dZ_Pose", {"Body"}));
    V_Animation::Init();
    auto type = UnitAnimType::CreateNew("dY_Walk");
    type->TryFillDirections();
    using D = UnitAnim::AnimDir;
    // Down serves both lower diagonals and Up the upper ones.
    EXPECT_EQ(type->GetUnitAnim(D::DownLeft), UnitAnim::GetUnitAnim("dY_WalkDown"));
    EXPECT_EQ(type->GetUnitAnim(D::DownRight), UnitAnim::GetUnitAnim("dY_WalkDown"));
    EXPECT_EQ(type->GetUnitAnim(D::UpLeft), UnitAnim::GetUnitAnim("dY_WalkUp"));
    // The sides stay empty: neither Down nor Up is taken as a substitute for them, so callers can
    // meet a direction without an animation.
    EXPECT_FALSE(type->GetUnitAnim(D::Left));
    EXPECT_FALSE(type->GetUnitAnim(D::Right));
    // This type's name matches an animation exactly, with no direction suffix, so that one clip is
    // used for all directions, sides included.
    auto whole = UnitAnimType::CreateNew("dZ_Pose");
    whole->TryFillDirections();
    for (int d = 0; d < UnitAnim::ANIM_DIR_COUNT; ++d) EXPECT_EQ(whole->GetUnitAnim(static_cast<D>(d)), UnitAnim::GetUnitAnim("dZ_Pose"));
}
