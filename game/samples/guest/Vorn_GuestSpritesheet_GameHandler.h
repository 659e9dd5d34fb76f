#pragma once
// The guest sprite sheet sample's handler: builds a 512 × 512 guest sheet from the base sheet and the
// tinted head, hand, hair, beard and body drawings, gives it to the guest's material, and offers the
// debug buttons "Randomize", "Save" and "Load".
//
// Sheet layout (pixels from the lower left): head (0, 384, 128, 128), body (0, 256, 128, 128),
// hand (384, 448, 64, 64); the rest is the base sheet.

#include <optional>

#include "engine/core/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "game/samples/guest/GuestSpritesheetData.h"

class Vorn_GuestSpritesheet_GameHandler : public Engine::Component {
    ROLLFIRE_COMPONENT(Vorn_GuestSpritesheet_GameHandler)
public:
    static constexpr int SHEET_SIZE = 512;
    static constexpr int PART_SIZE = 128;
    static constexpr int HAND_SIZE = 64;
    static constexpr int HEAD_X = 0, HEAD_Y = 384;
    static constexpr int BODY_X = 0, BODY_Y = 256;
    static constexpr int HAND_X = 384, HAND_Y = 448;

    Engine::TextureRef baseTexture;
    Engine::TextureRef headTexture;  // kept for the scene's art; the sheet does not read it
    Engine::TextureRef bodyTexture;  // likewise
    Engine::TextureRef bodyTextureWhite;
    Engine::TextureRef bodyTextureMask;
    Engine::TextureRef hairTexture;
    Engine::TextureRef beardTexture;
    Engine::TextureRef baseHeadTexture;
    Engine::TextureRef baseHeadMaskTexture;
    Engine::TextureRef handTexture;
    Engine::MaterialRef guestMaterial;
    Engine::Color primaryColor{1, 0, 0, 1};
    Engine::Color secondaryColor{1, 0.92156863f, 0.015686275f, 1};
    GuestSpritesheetData guestSpritesheetData;
    // Optional: a UI image that shows the whole built sheet beside the guest.
    Engine::Ref<Engine::Image> sheetPreview;

    void OnCreate() override;

    // The material's main texture becomes the sheet of `data` (the previous sheet is released).
    void SetGuestSpritesheetData(const GuestSpritesheetData& data);
    // A new sheet for `data`; null (logged) when a source texture is missing or has the wrong size.
    Engine::TextureRef GetTexture(const GuestSpritesheetData& data) const;

    // The three debug buttons' actions.
    void Randomize();
    void SaveGuest();
    void LoadGuest();

    static void Register();

private:
    bool SourcesReady() const;
    mutable bool sourcesOk = false;
};
