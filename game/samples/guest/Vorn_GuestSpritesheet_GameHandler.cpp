/*
 * Composes a guest's sprite sheet on the CPU and puts it on the guest's material. Creation,
 * Randomize and LoadGuest each store a record in guestSpritesheetData and pass it to
 * SetGuestSpritesheetData, while SaveGuest writes out that same record. SetGuestSpritesheetData
 * gets a new sheet from GetTexture, which first has SourcesReady check the source textures, then
 * copies the base and writes the tinted hand, head and body over it. When any check fails, the
 * material keeps the sheet it had.
 */
#include "game/samples/guest/Vorn_GuestSpritesheet_GameHandler.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/kit/QFDebug.h"
#include "game/samples/common/DebugButton.h"
#include "game/samples/guest/GuestPixels.h"

using namespace GuestPixels;

void Vorn_GuestSpritesheet_GameHandler::Register() {
    using H = Vorn_GuestSpritesheet_GameHandler;
    Engine::ComponentRegistry::Register<H>()
        .Field("baseTexture", &H::baseTexture)
        .Field("headTexture", &H::headTexture)
        .Field("bodyTexture", &H::bodyTexture)
        .Field("bodyTextureWhite", &H::bodyTextureWhite)
        .Field("bodyTextureMask", &H::bodyTextureMask)
        .Field("hairTexture", &H::hairTexture)
        .Field("beardTexture", &H::beardTexture)
        .Field("baseHeadTexture", &H::baseHeadTexture)
        .Field("baseHeadMaskTexture", &H::baseHeadMaskTexture)
        .Field("handTexture", &H::handTexture)
        .Field("guestMaterial", &H::guestMaterial)
        .Field("primaryColor", &H::primaryColor)
        .Field("secondaryColor", &H::secondaryColor)
        .Field("sheetPreview", &H::sheetPreview);
}

void Vorn_GuestSpritesheet_GameHandler::OnCreate() {
    // A fresh random guest is shown at creation; a saved one appears when Load is pressed.
    guestSpritesheetData = GuestSpritesheetData::GenerateRandom();
    SetGuestSpritesheetData(guestSpritesheetData);

    // The debug buttons sit on the canvas this object belongs to, else on one of their own.
    Engine::Transform* parent = nullptr;
    if (auto* canvas = Owner().GetComponentInParent<Engine::Canvas>()) parent = &canvas->GetTransform();
    if (parent == nullptr) {
        Engine::SceneObject* canvasObject = Engine::SceneObject::Create("DebugCanvas", &GetTransform());
        canvasObject->AddComponent<Engine::RectTransform>();
        auto* canvas = canvasObject->AddComponent<Engine::Canvas>();
        // The fallback canvas uses a 1920 by 1080 reference, weighing width and height equally, so
        // the button positions below have a known scale.
        canvas->referenceResolution = {1920, 1080};
        canvas->matchWidthOrHeight = 0.5f;
        parent = &canvasObject->GetTransform();
    }
    Samples::DebugButtonLook look;
    // The buttons are 140 wide and placed 150 apart (x 100, 250 and 400), which leaves a gap of 10
    // between neighbours.
    look.size = {140, 60};
    look.fontSize = 22;
    // The button actions capture `this`, so this component has to be alive whenever one of them is
    // clicked.
    Samples::CreateDebugButton(*parent, {100, -170}, "Randomize", [this] { Randomize(); }, look);
    Samples::CreateDebugButton(*parent, {250, -170}, "Save", [this] { SaveGuest(); }, look);
    Samples::CreateDebugButton(*parent, {400, -170}, "Load", [this] { LoadGuest(); }, look);
}

void Vorn_GuestSpritesheet_GameHandler::Randomize() {
    guestSpritesheetData = GuestSpritesheetData::GenerateRandom();
    SetGuestSpritesheetData(guestSpritesheetData);
}

void Vorn_GuestSpritesheet_GameHandler::SaveGuest() {
    guestSpritesheetData.Save();
    Quillfen::Utils::QFDebug::TextPopupMouse("Saved!");
}

void Vorn_GuestSpritesheet_GameHandler::LoadGuest() {
    // With nothing stored, or a stored value that is not a valid guest, the current guest stays.
    std::optional<GuestSpritesheetData> loaded = GuestSpritesheetData::Load_Static();
    if (!loaded) return;
    // The member is replaced as well as the sheet, so a later Save writes the loaded guest and not
    // the one shown before it.
    guestSpritesheetData = *loaded;
    SetGuestSpritesheetData(guestSpritesheetData);
    Quillfen::Utils::QFDebug::TextPopupMouse("Loaded!");
}

void Vorn_GuestSpritesheet_GameHandler::SetGuestSpritesheetData(const GuestSpritesheetData& data) {
    // Checked before GetTexture so that no sheet is built when there is no material to receive it.
    if (!guestMaterial) {
        Engine::Log::Error("Vorn_GuestSpritesheet_GameHandler on " + Owner().Path() + ": no guestMaterial");
        return;
    }
    // Replacing the main texture releases the previous sheet: the material held its only reference.
    Engine::TextureRef sheet = GetTexture(data);
    // GetTexture has logged the reason by now; returning here leaves both the preview and the
    // material as they were.
    if (!sheet) return;
    // The preview must take the sheet before the next statement moves it away, since a moved-from
    // `sheet` would be null.
    if (sheetPreview) sheetPreview->sprite = Engine::Sprite::WholeTexture(sheet, 20.0f);
    guestMaterial->SetMainTexture(std::move(sheet));
}

// Success is remembered in the mutable sourcesOk, which lets this const method skip the checks on
// later calls. Failure is not remembered, so the textures are checked and the problem is logged
// again on the next attempt.
bool Vorn_GuestSpritesheet_GameHandler::SourcesReady() const {
    if (sourcesOk) return true;
    struct Expect {
        const char* field;
        const Engine::TextureRef& texture;
        int width, height;
    };
    // The strips hold four drawings side by side, so they need 128 * 4 = 512 by 128 pixels.
    // headTexture and bodyTexture are left out because GetTexture does not read them.
    const Expect expected[] = {
        {"baseTexture", baseTexture, SHEET_SIZE, SHEET_SIZE},
        {"bodyTextureWhite", bodyTextureWhite, PART_SIZE * GuestSpritesheetData::COLUMNS, PART_SIZE},
        {"bodyTextureMask", bodyTextureMask, PART_SIZE * GuestSpritesheetData::COLUMNS, PART_SIZE},
        {"hairTexture", hairTexture, PART_SIZE * GuestSpritesheetData::COLUMNS, PART_SIZE},
        {"beardTexture", beardTexture, PART_SIZE * GuestSpritesheetData::COLUMNS, PART_SIZE},
        {"baseHeadTexture", baseHeadTexture, PART_SIZE, PART_SIZE},
        {"baseHeadMaskTexture", baseHeadMaskTexture, PART_SIZE, PART_SIZE},
        {"handTexture", handTexture, HAND_SIZE, HAND_SIZE},
    };
    for (const Expect& e : expected) {
        if (!e.texture) {
            Engine::Log::Error("Vorn_GuestSpritesheet_GameHandler on " + Owner().Path() + ": " + e.field + " is not set");
            return false;
        }
        // The base must match exactly because its whole pixel array is copied into the sheet. The
        // other sources may be larger, since just fixed rectangles measured from their lower left
        // are read.
        bool exact = e.texture == baseTexture;
        if (exact ? (e.texture->Width() != e.width || e.texture->Height() != e.height)
                  : (e.texture->Width() < e.width || e.texture->Height() < e.height)) {
            Engine::Log::Error("Vorn_GuestSpritesheet_GameHandler on " + Owner().Path() + ": " + e.field + " is " +
                               std::to_string(e.texture->Width()) + " x " + std::to_string(e.texture->Height()) + ", needs " +
                               std::to_string(e.width) + " x " + std::to_string(e.height));
            return false;
        }
    }
    sourcesOk = true;
    return true;
}

Engine::TextureRef Vorn_GuestSpritesheet_GameHandler::GetTexture(const GuestSpritesheetData& data) const {
    if (!SourcesReady()) return nullptr;
    // The indices are checked here too because `data` can come from any caller, and an index turns
    // directly into a pixel offset: 4 would start reading at x 512, past a 512-wide strip.
    auto inRange = [](int index, int min) { return index >= min && index < GuestSpritesheetData::COLUMNS; };
    if (!inRange(data.hairIndex, GuestSpritesheetData::NONE) || !inRange(data.beardIndex, GuestSpritesheetData::NONE) ||
        !inRange(data.bodyIndex, 0)) {
        Engine::Log::Error("Vorn_GuestSpritesheet_GameHandler: guest indices out of range (hair " + std::to_string(data.hairIndex) +
                           ", beard " + std::to_string(data.beardIndex) + ", body " + std::to_string(data.bodyIndex) + ")");
        return nullptr;
    }
    auto sheet = std::make_shared<Engine::Texture>(SHEET_SIZE, SHEET_SIZE);
    sheet->SetName("GuestSheet");
    sheet->SetPixels32(baseTexture->Pixels());  // the base is exactly the sheet's size (checked)

    // The head is put together in this array and written to the sheet once, after skin, hair and
    // beard are all in it.
    std::vector<Engine::Color> head = baseHeadTexture->GetPixels(0, 0, PART_SIZE, PART_SIZE);
    // The skin tint goes on before the overlays are merged, so hair and beard do not pick up the
    // skin colour.
    TintColorArraysInsideMask(head, data.skinColor, baseHeadMaskTexture->GetPixels(0, 0, PART_SIZE, PART_SIZE));

    std::vector<Engine::Color> hand = handTexture->GetPixels(0, 0, HAND_SIZE, HAND_SIZE);
    TintColorArray(hand, data.skinColor);
    sheet->SetPixels(HAND_X, HAND_Y, HAND_SIZE, HAND_SIZE, hand);

    // Hair is merged before the beard, so where the two drawings overlap the beard is blended onto
    // the hair. Both take hairColor; the record has no separate beard colour.
    for (auto [index, texture] : {std::pair{data.hairIndex, hairTexture.get()}, std::pair{data.beardIndex, beardTexture.get()}}) {
        // NONE must be skipped before the offset is computed: -1 * 128 would ask for pixels left
        // of the strip.
        if (index == GuestSpritesheetData::NONE) continue;
        // The column sets the left edge, so index 2 reads x 256 to 383 over the full height of
        // 128.
        std::vector<Engine::Color> overlay = texture->GetPixels(index * PART_SIZE, 0, PART_SIZE, PART_SIZE);
        TintColorArray(overlay, data.hairColor);
        MergeColorArrays(head, overlay);
    }
    sheet->SetPixels(HEAD_X, HEAD_Y, PART_SIZE, PART_SIZE, head);

    // Body and mask are read from the same column so that their pixels line up; index 3 reads x
    // 384 to 511 in both.
    std::vector<Engine::Color> body = bodyTextureWhite->GetPixels(data.bodyIndex * PART_SIZE, 0, PART_SIZE, PART_SIZE);
    std::vector<Engine::Color> mask = bodyTextureMask->GetPixels(data.bodyIndex * PART_SIZE, 0, PART_SIZE, PART_SIZE);
    // One mask serves both tints: green goes with the primary colour here and blue with the
    // secondary colour in the next call.
    TintColorArraysInsideMask(body, data.bodyPrimaryColor, mask, Engine::Color{0, 1, 0, 1});
    TintColorArraysInsideMask(body, data.bodySecondaryColor, mask, Engine::Color{0, 0, 1, 1});
    sheet->SetPixels(BODY_X, BODY_Y, PART_SIZE, PART_SIZE, body);

    // Comes after the last SetPixels, so the hand, head and body are all in place when the sheet
    // is applied.
    sheet->Apply();
    return sheet;
}
