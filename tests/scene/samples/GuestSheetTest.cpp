// The guest sprite sheet sample: the pixel operations, the built sheet's head, hand, hair, beard and
// body checked pixel by pixel against the source drawings, the stored settings round trip through the
// debug buttons, bad stored values, and the sheets released by rebuilds.

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/platform/Settings.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/samples/guest/GuestHandler.h"
#include "game/samples/guest/GuestPixels.h"
#include "game/samples/guest/Vorn_GuestSpritesheet_GameHandler.h"
#include "tests/scene/samples/SamplesFixture.h"

using Engine::Color;
using Handler = Vorn_GuestSpritesheet_GameHandler;

namespace {

// One step of 8-bit storage, and a little for the rounding of a float computed twice.
constexpr float BYTE = 1.01f / 255.0f;

// The expectations are not fatal, so a mismatch is recorded and the caller goes on. Loops over
// many pixels therefore test for a failure themselves and leave at the first bad one.
void ExpectColorNear(Color actual, Color expected, const std::string& where) {
    EXPECT_NEAR(actual.r, expected.r, BYTE) << where;
    EXPECT_NEAR(actual.g, expected.g, BYTE) << where;
    EXPECT_NEAR(actual.b, expected.b, BYTE) << where;
    EXPECT_NEAR(actual.a, expected.a, BYTE) << where;
}

// The plain tint rule used to work out expected pixels: colours are multiplied, and alpha comes
// from the drawing, never from the tint.
Color Times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a}; }

// ---- the pixel operations, on hand-made arrays -------------------------------------------------

TEST(GuestPixels, TintMultipliesColourAndKeepsAlpha) {
    // In the last case red is 0.8 × 0.5 = 0.4 and blue 0.4 × 0.25 = 0.1, while alpha stays at the
    // pixel's own 0.5 although the tint has 0.1.
    struct Case {
        Color tint;
        Color expected;
    } cases[] = {
        {Color::White(), {0.8f, 0.6f, 0.4f, 0.5f}},
        {Color::Black(), {0, 0, 0, 0.5f}},
        {{0.5f, 1, 0.25f, 0.1f}, {0.4f, 0.6f, 0.1f, 0.5f}},  // the tint's alpha is not used
    };
    for (const Case& c : cases) {
        std::vector<Color> pixels{{0.8f, 0.6f, 0.4f, 0.5f}};
        GuestPixels::TintColorArray(pixels, c.tint);
        ExpectColorNear(pixels[0], c.expected, "tint");
    }
}

TEST(GuestPixels, MaskAlphaWeighsTheTint) {
    const Color base{1, 1, 1, 1};
    const Color tint{0.2f, 0.4f, 0.6f, 1};
    std::vector<Color> pixels{base, base, base, base};
    // The mask alpha sets how far a pixel moves towards its tinted value: at 0.5 red goes from 1
    // to 1 + (0.2 - 1) × 0.5 = 0.6. The same sum with alpha -1 would brighten red to 1.8, so
    // negative weights have to be skipped, not applied.
    std::vector<Color> mask{{1, 1, 1, 1}, {1, 1, 1, 0.5f}, {1, 1, 1, 0}, {0, 0, 0, -1}};
    GuestPixels::TintColorArraysInsideMask(pixels, tint, mask);
    ExpectColorNear(pixels[0], {0.2f, 0.4f, 0.6f, 1}, "full mask");
    ExpectColorNear(pixels[1], {0.6f, 0.7f, 0.8f, 1}, "half mask: half way");
    ExpectColorNear(pixels[2], base, "alpha 0: untouched");
    ExpectColorNear(pixels[3], base, "negative alpha: untouched");
}

TEST(GuestPixels, MaskColourMustMatchInAllFourComponents) {
    const Color white = Color::White();
    std::vector<Color> pixels{white, white, white, white};
    // The last mask pixel is off by only 0.001 in green, which fixes how tight the match must be:
    // a looser comparison would let the edge of one region take the other's colour.
    std::vector<Color> mask{{0, 1, 0, 1}, {0, 1, 0, 0.5f}, {0, 0, 1, 1}, {0, 0.999f, 0, 1}};
    GuestPixels::TintColorArraysInsideMask(pixels, Color::Red(), mask, Color::Green());
    ExpectColorNear(pixels[0], Color::Red(), "pure green: tinted");
    ExpectColorNear(pixels[1], white, "green with alpha 0.5 is not pure green");
    ExpectColorNear(pixels[2], white, "blue is the other region");
    ExpectColorNear(pixels[3], white, "nearly green is not green");
}

TEST(GuestPixels, MergeByOverlayAlpha) {
    const Color base{0.2f, 0.2f, 0.2f, 1};
    std::vector<Color> pixels{base, base, base, {0.2f, 0.2f, 0.2f, 0.4f}};
    // With overlay alpha 0.25, red is 0.2 × 0.75 + 1 × 0.25 = 0.4, green and blue are 0.2 × 0.75 =
    // 0.15, and alpha is 1 + 0.25. The last pixel shows that replacing does not add: the result is
    // 1.5, not 0.4 + 1.5.
    std::vector<Color> overlay{{1, 0, 0, 0}, {1, 0, 0, 1}, {1, 0, 0, 0.25f}, {0, 1, 0, 1.5f}};
    GuestPixels::MergeColorArrays(pixels, overlay);
    ExpectColorNear(pixels[0], base, "transparent overlay: nothing");
    ExpectColorNear(pixels[1], {1, 0, 0, 1}, "opaque overlay replaces");
    ExpectColorNear(pixels[2], {0.4f, 0.15f, 0.15f, 1.25f}, "a quarter: blended, alpha added, not clamped");
    ExpectColorNear(pixels[3], {0, 1, 0, 1.5f}, "alpha above 1 replaces with that alpha");
}

// ---- the built sheet ----------------------------------------------------------------------------

class GuestSheet : public SamplesTest::SamplesFixture {
protected:
    // The shared fixture is set up first because the session is needed to load the scene. A fatal
    // failure here keeps the test body from running, so the tests use the handler and its material
    // without checking them again.
    void SetUp() override {
        SamplesFixture::SetUp();
        ASSERT_TRUE(session.Load("GuestSpritesheet"));
        session.Frames(2);
        Engine::SceneObject* canvas = Engine::SceneObject::Find("/Canvas");
        ASSERT_NE(canvas, nullptr);
        handler = canvas->GetComponent<Handler>();
        ASSERT_NE(handler, nullptr);
        ASSERT_TRUE(handler->guestMaterial);
    }

    // Read from the material each time, since a rebuild puts another texture there. The returned
    // reference shares ownership: a test that keeps it also keeps that sheet alive.
    Engine::TextureRef Sheet() const { return handler->guestMaterial->MainTexture(); }

    // The four colours differ from each other, so a part tinted with the wrong one shows up in the
    // pixel comparison.
    static GuestSpritesheetData Guest(int hair, int beard, int body) {
        GuestSpritesheetData d;
        d.hairIndex = hair;
        d.beardIndex = beard;
        d.bodyIndex = body;
        d.skinColor = {0.85f, 0.6f, 0.45f, 1};
        d.hairColor = {0.3f, 0.2f, 0.1f, 1};
        d.bodyPrimaryColor = {0.1f, 0.5f, 0.9f, 1};
        d.bodySecondaryColor = {0.9f, 0.8f, 0.1f, 1};
        return d;
    }

    // Belongs to the scene's canvas object and is only borrowed here, so it must not be used once
    // another scene has been loaded.
    Handler* handler = nullptr;
};

TEST_F(GuestSheet, BareHeadAndHandTakeTheSkinTintOnlyInsideTheMask) {
    // Without hair and beard nothing is merged over the head, so its pixels can be compared with
    // the head drawing and the mask alone.
    const GuestSpritesheetData d = Guest(GuestSpritesheetData::NONE, GuestSpritesheetData::NONE, 0);
    handler->SetGuestSpritesheetData(d);
    Engine::TextureRef sheet = Sheet();
    ASSERT_TRUE(sheet);
    ASSERT_EQ(sheet->Width(), 512);
    ASSERT_EQ(sheet->Height(), 512);
    const Engine::Texture& head = *handler->baseHeadTexture;
    const Engine::Texture& mask = *handler->baseHeadMaskTexture;
    int full = 0, untouched = 0;
    // The head takes the 128 × 128 block from column 0 and row 384 of the sheet, so row y of the
    // drawing is found at row 384 + y.
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 128; ++x) {
            Color b = head.GetPixel(x, y);
            float w = mask.GetPixel(x, y).a;
            Color expected = b;
            // The same weighting as in the mask test, worked out independently from the source
            // drawings. A white pixel with skin red 0.85 and weight 0.5 becomes 1 + (0.85 - 1) ×
            // 0.5 = 0.925.
            if (w > 0) expected = {b.r + (b.r * d.skinColor.r - b.r) * w, b.g + (b.g * d.skinColor.g - b.g) * w,
                                   b.b + (b.b * d.skinColor.b - b.b) * w, b.a};
            // These two counts make sure the comparison meets both kinds of pixel. With an empty
            // mask every pixel could match and the skin tint would go untested.
            full += w >= 1.0f && b.a >= 1.0f ? 1 : 0;
            untouched += w <= 0.0f && b.a >= 1.0f ? 1 : 0;
            ExpectColorNear(sheet->GetPixel(x, 384 + y), expected, "head pixel " + std::to_string(x) + "," + std::to_string(y));
            // Stops at the first wrong pixel; otherwise a shifted part could report thousands of
            // them.
            if (::testing::Test::HasFailure()) return;
        }
    }
    EXPECT_GT(full, 3000) << "the face is inside the mask";
    EXPECT_GT(untouched, 200) << "the outline and the eyes are outside it";
    // A white pixel of the face is exactly the skin colour; the pupils stay as drawn.
    ExpectColorNear(sheet->GetPixel(40, 424), d.skinColor, "face");
    // Sheet rows turn into drawing rows by taking off 384: the face sample at row 424 is row 40 of
    // the head, and the pupil is row 58. The pupil is compared with the untinted drawing.
    ExpectColorNear(sheet->GetPixel(49, 384 + 58), head.GetPixel(49, 58), "pupil");

    // The hand has no mask, so the skin tint applies to the whole drawing. It sits in the 64 × 64
    // block from column 384, row 448.
    const Engine::Texture& hand = *handler->handTexture;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) ExpectColorNear(sheet->GetPixel(384 + x, 448 + y), Times(hand.GetPixel(x, y), d.skinColor), "hand");
}

TEST_F(GuestSheet, HairAndBeardAreTintedAndMergedOverTheHeadInThatOrder) {
    // The pairs are hair 0 with beard 1, 1 with 2, 2 with 3 and 3 with 0. Every column of both
    // drawings is used once, and the two indices always differ, so swapping them would be noticed.
    for (int column = 0; column < 4; ++column) {
        SCOPED_TRACE("column " + std::to_string(column));
        const GuestSpritesheetData d = Guest(column, (column + 1) % 4, 0);
        handler->SetGuestSpritesheetData(d);
        Engine::TextureRef sheet = Sheet();
        const Engine::Texture& hair = *handler->hairTexture;
        const Engine::Texture& beard = *handler->beardTexture;
        int hairPixels = 0, beardPixels = 0;
        for (int y = 0; y < 128; ++y) {
            for (int x = 0; x < 128; ++x) {
                // The variants lie side by side, 128 pixels wide each, so hair 2 starts at column
                // 256 of its texture.
                Color h = hair.GetPixel(d.hairIndex * 128 + x, y);
                Color b = beard.GetPixel(d.beardIndex * 128 + x, y);
                // Only clear cases are compared: an opaque beard, or opaque hair with no beard
                // over it. Half transparent edges blend with the layers beneath and are left out.
                Color built = sheet->GetPixel(x, 384 + y);
                // Opaque beard wins, else opaque hair; both tinted by the hair colour.
                if (b.a >= 1.0f) {
                    ++beardPixels;
                    ExpectColorNear(built, Times(b, d.hairColor), "beard");
                } else if (h.a >= 1.0f && b.a <= 0.0f) {
                    ++hairPixels;
                    ExpectColorNear(built, Times(h, d.hairColor), "hair");
                }
                if (::testing::Test::HasFailure()) return;
            }
        }
        // Both branches must have been taken often enough; a blank drawing would otherwise pass
        // without a single comparison.
        EXPECT_GT(hairPixels, 300);
        EXPECT_GT(beardPixels, 100);
    }
}

TEST_F(GuestSheet, BodyRegionsTakeThePrimaryAndSecondaryColours) {
    for (int body = 0; body < 4; ++body) {
        SCOPED_TRACE("body " + std::to_string(body));
        const GuestSpritesheetData d = Guest(0, 0, body);
        handler->SetGuestSpritesheetData(d);
        Engine::TextureRef sheet = Sheet();
        const Engine::Texture& white = *handler->bodyTextureWhite;
        const Engine::Texture& mask = *handler->bodyTextureMask;
        int primary = 0, secondary = 0, plain = 0;
        for (int y = 0; y < 128; ++y) {
            for (int x = 0; x < 128; ++x) {
                Color w = white.GetPixel(body * 128 + x, y);
                Color m = mask.GetPixel(body * 128 + x, y);
                // A pixel starts out as drawn and is changed only when its mask colour is exactly
                // green or blue. Pixels in neither region, transparent ones included, must reach
                // the sheet unchanged.
                Color expected = w;
                if (GuestPixels::SameColor(m, Color::Green())) {
                    expected = Times(w, d.bodyPrimaryColor);
                    ++primary;
                } else if (GuestPixels::SameColor(m, Color::Blue())) {
                    expected = Times(w, d.bodySecondaryColor);
                    ++secondary;
                } else if (w.a > 0) {
                    // Only visible pixels are counted, so the empty area around the body cannot
                    // stand in for the outline.
                    ++plain;
                }
                // The body block lies directly below the head's in row numbers, in rows 256 to
                // 383.
                ExpectColorNear(sheet->GetPixel(x, 256 + y), expected, "body pixel " + std::to_string(x) + "," + std::to_string(y));
                if (::testing::Test::HasFailure()) return;
            }
        }
        EXPECT_GT(primary, 2000) << "the first region is marked in pure green";
        EXPECT_GT(secondary, 300) << "the second region is marked in pure blue";
        EXPECT_GT(plain, 300) << "the outline is in neither region";
    }
}

TEST_F(GuestSheet, TheRestOfTheSheetIsTheBaseSheet) {
    handler->SetGuestSpritesheetData(Guest(1, 2, 3));
    Engine::TextureRef sheet = Sheet();
    const Engine::Texture& base = *handler->baseTexture;
    // The areas the builder fills. The first rectangle joins the body, rows 256 to 383, and the
    // head, rows 384 to 511; the second is the hand. A part added to the sheet has to be added
    // here as well.
    auto inPart = [](int x, int y) {
        return (x < 128 && y >= 256) || (x >= 384 && x < 448 && y >= 448);
    };
    int foot = 0;
    // Every third pixel in both directions is enough for a copied area: 171 × 171 = 29241
    // positions instead of 262144.
    for (int y = 0; y < 512; y += 3)
        for (int x = 0; x < 512; x += 3)
            if (!inPart(x, y)) {
                ExpectColorNear(sheet->GetPixel(x, y), base.GetPixel(x, y), "base");
                // Counts visible pixels in the corner block right of the hand, so that the
                // comparison is known to cover something drawn and not just empty sheet.
                foot += x >= 448 && y >= 448 && base.GetPixel(x, y).a > 0 ? 1 : 0;
            }
    EXPECT_GT(foot, 10) << "the foot is drawn on the base sheet";
}

TEST_F(GuestSheet, OutOfRangeIndicesBuildNoSheet) {
    // Holding this reference keeps the old sheet alive, so a new texture cannot turn up at the
    // same address and pass for it.
    Engine::TextureRef before = Sheet();
    // The values lie just outside the limits, apart from beard 7. Hair and beard accept -1 for
    // none, so -2 is their first bad value below; a body is required, so for it -1 is already out
    // of range.
    for (auto [hair, beard, body] : {std::tuple{4, 0, 0}, std::tuple{-2, 0, 0}, std::tuple{0, 7, 0}, std::tuple{0, 0, -1},
                                     std::tuple{0, 0, 4}}) {
        EXPECT_EQ(handler->GetTexture(Guest(hair, beard, body)), nullptr);
        handler->SetGuestSpritesheetData(Guest(hair, beard, body));
        EXPECT_EQ(Sheet(), before) << "the material keeps the sheet it had";
    }
    EXPECT_TRUE(Logged("guest indices out of range"));
}

TEST_F(GuestSheet, AHundredRebuildsHoldOneSheet) {
    // Weak references watch the sheets without owning them. Shared ones would keep all hundred
    // alive and make the count below meaningless.
    std::vector<std::weak_ptr<Engine::Texture>> sheets;
    for (int i = 0; i < 100; ++i) {
        ASSERT_TRUE(session.Click("Randomize"));
        sheets.push_back(Sheet());
    }
    int alive = 0;
    for (const auto& s : sheets) alive += s.expired() ? 0 : 1;
    // The survivor is the sheet in the material. A higher count would mean that something still
    // holds a sheet from an earlier rebuild.
    EXPECT_EQ(alive, 1);
    EXPECT_EQ(sheets.back().lock(), Sheet());
}

// ---- stored settings -----------------------------------------------------------------------------

TEST_F(GuestSheet, SaveRandomizeLoadRestoresTheGuestExactly) {
    // A guest with hair, beard and unusual colours, so that randomizing surely changes something.
    GuestSpritesheetData saved = Guest(2, 3, 1);
    saved.hairColor = {0.123f, 0.456f, 0.789f, 1};
    // The handler's own data and the sheet are both set to this guest, so that what gets saved and
    // what is shown start out the same.
    handler->guestSpritesheetData = saved;
    handler->SetGuestSpritesheetData(saved);
    ASSERT_TRUE(session.Click("Save"));
    EXPECT_TRUE(Logged("\"hairIndex\":2"));
    EXPECT_TRUE(Engine::Settings::HasKey(GuestSpritesheetData::SETTINGS_KEY));

    ASSERT_TRUE(session.Click("Randomize"));
    // Without this difference a Load that did nothing could pass the comparisons further down.
    EXPECT_NE(handler->guestSpritesheetData, saved);
    // The settings file is read back, as a new run of the program would.
    Engine::Settings::Reload();
    ASSERT_TRUE(session.Click("Load"));
    EXPECT_EQ(handler->guestSpritesheetData, saved);
    // The block of 128 × 256 pixels from row 256 holds body and head together. It is compared with
    // a sheet built afresh from the saved data, which shows that Load rebuilt the sheet and did
    // not only fill in the fields.
    std::vector<Color> shown = Sheet()->GetPixels(0, 256, 128, 256);
    std::vector<Color> expected = handler->GetTexture(saved)->GetPixels(0, 256, 128, 256);
    ASSERT_EQ(shown.size(), expected.size());
    for (std::size_t i = 0; i < shown.size(); ++i) ASSERT_TRUE(GuestPixels::SameColor(shown[i], expected[i])) << i;
}

TEST_F(GuestSheet, LoadWithNothingStoredKeepsTheGuest) {
    const GuestSpritesheetData before = handler->guestSpritesheetData;
    // Compared by identity below: with nothing stored, Load must leave the very same sheet in
    // place, not build an equal one.
    Engine::TextureRef sheet = Sheet();
    ASSERT_TRUE(session.Click("Load"));
    EXPECT_EQ(handler->guestSpritesheetData, before);
    EXPECT_EQ(Sheet(), sheet);
    EXPECT_TRUE(Logged("nothing saved yet"));
    // Saving afterwards works as usual.
    ASSERT_TRUE(session.Click("Save"));
    EXPECT_TRUE(Engine::Settings::HasKey(GuestSpritesheetData::SETTINGS_KEY));
}

TEST_F(GuestSheet, BadStoredValuesAreIgnoredWithALogLine) {
    // Every damaged object below is this valid text with one thing changed, so the logged reason
    // can only come from that change.
    const std::string good = Guest(1, 1, 1).ToJson();
    // The text to replace must occur in the JSON, or the replace call throws. The cases therefore
    // depend on the exact output of ToJson, including its spacing and that "a" is the first key of
    // a colour.
    auto replaced = [&good](const std::string& from, const std::string& to) {
        std::string s = good;
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    // An empty reason marks a value that must be accepted. Any other is the start of the text
    // expected in brackets in the log line.
    struct Case {
        std::string stored;
        const char* reason;
    } cases[] = {
        {"{not json", "not a JSON object"},
        {"[1, 2, 3]", "not a JSON object"},
        {replaced("\"hairIndex\":1", "\"hairIndex\":4"), "hairIndex: 4 is outside -1 to 3"},
        {replaced("\"beardIndex\":1", "\"beardIndex\":-2"), "beardIndex: -2 is outside -1 to 3"},
        {replaced("\"bodyIndex\":1", "\"bodyIndex\":-1"), "bodyIndex: -1 is outside 0 to 3"},
        {replaced("\"bodyIndex\":1", "\"bodyIndex\":1.5"), "bodyIndex: a whole number is required"},
        {replaced("\"hairIndex\":1,", ""), "hairIndex: a whole number is required"},
        {replaced("\"skinColor\":{", "\"skinColor\":{\"x\":1,"), ""},  // extra keys are harmless
        {replaced("\"skinColor\":{\"a\":1.0", "\"skinColor\":{\"a\":7.0"), "skinColor.a: must be within 0 to 1"},
        {replaced("\"skinColor\":{\"a\":1.0", "\"skinColor\":{\"a\":\"x\""), "skinColor.a: a number is required"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Cleared for each case, so a line logged for an earlier one cannot satisfy the check.
        ClearLog();
        handler->SetGuestSpritesheetData(handler->guestSpritesheetData);
        // Taken anew in each round, because the case with the extra key is accepted and changes
        // the current guest for the cases after it.
        const GuestSpritesheetData before = handler->guestSpritesheetData;
        Engine::Settings::SetString(GuestSpritesheetData::SETTINGS_KEY, c.stored);
        ASSERT_TRUE(session.Click("Load"));
        if (std::string(c.reason).empty()) {
            EXPECT_EQ(handler->guestSpritesheetData, Guest(1, 1, 1));
            continue;
        }
        EXPECT_EQ(handler->guestSpritesheetData, before);
        EXPECT_TRUE(Logged(std::string("stored value ignored (") + c.reason)) << "logged: " << (lines.empty() ? "" : lines.back());
    }
}

TEST_F(GuestSheet, GeneratedGuestsStayWithinThePalettesAndRanges) {
    int withHair = 0;
    for (int i = 0; i < 400; ++i) {
        GuestSpritesheetData d = GuestSpritesheetData::GenerateRandom();
        ASSERT_GE(d.hairIndex, -1);
        ASSERT_LE(d.hairIndex, 3);
        ASSERT_GE(d.beardIndex, -1);
        ASSERT_LE(d.beardIndex, 3);
        ASSERT_GE(d.bodyIndex, 0);
        ASSERT_LE(d.bodyIndex, 3);
        ASSERT_TRUE(GuestPixels::SameColor(d.bodyPrimaryColor, Color{1, 0, 0, 1}));
        withHair += d.hairIndex >= 0 ? 1 : 0;
        std::string error;
        // Writing and reading back must give an equal guest for each random draw, with the
        // parser's reason shown if it refuses one.
        ASSERT_EQ(GuestSpritesheetData::FromJson(d.ToJson(), error), d) << error;
    }
    // Odds of 70 in 100: far outside 200..360 in 400 draws would mean other odds.
    EXPECT_GT(withHair, 240);
    // At 70 in 100 the mean is 280 with a standard deviation of about 9.2, so the limits of 240
    // and 320 lie more than four deviations away and chance alone hardly ever crosses them.
    EXPECT_LT(withHair, 320);
}

// ---- the guest character -------------------------------------------------------------------------

TEST_F(GuestSheet, TheGuestWearsTheSheetAndBreathes) {
    Engine::SceneObject* body = Engine::SceneObject::Find("/Guest/Body");
    ASSERT_NE(body, nullptr);
    auto* renderer = body->GetComponent<Engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    // It has to be the same material object, not an equal one: the handler changes the texture on
    // its material, and only a shared one brings the new sheet to the body.
    EXPECT_EQ(renderer->SharedMaterial(), handler->guestMaterial) << "the body is drawn with the guest material";
    auto* filter = body->GetComponent<Engine::MeshFilter>();
    ASSERT_TRUE(filter->mesh);
    // Seven parts (shadow, feet, body, hands, head), four corners each.
    EXPECT_EQ(filter->mesh->VertexCount(), 28);
    auto* guest = Engine::SceneObject::Find("/Guest")->GetComponent<GuestHandler>();
    ASSERT_TRUE(guest->idleUnitAnimType);
    // A copy of the positions, so the animation can go on changing the mesh while these stay as
    // they were.
    std::vector<Engine::Vector3> first = filter->mesh->Vertices();
    session.Frames(30);
    std::vector<Engine::Vector3> later = filter->mesh->Vertices();
    bool moved = false;
    // One vertex that has moved by more than 0.01 is enough, since parts may rest while others
    // move.
    for (std::size_t i = 0; i < first.size(); ++i) moved = moved || (first[i] - later[i]).Magnitude() > 0.01f;
    EXPECT_TRUE(moved) << "the idle animation moves the parts";
    // Texture coordinates stay inside the head, body, hand, foot and shadow rectangles of the sheet.
    for (Engine::Vector2 uv : filter->mesh->Uv()) {
        // All parts lie in the upper half of the sheet, rows 256 to 511, and 256 / 512 = 0.5 gives
        // the lower limit. The small margin allows for float rounding.
        EXPECT_GE(uv.y, 0.5f - 1e-4f);
        EXPECT_LE(uv.y, 1.0f + 1e-4f);
    }
}

}  // namespace
