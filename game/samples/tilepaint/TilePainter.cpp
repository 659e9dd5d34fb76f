/*
 * Lets the user paint a grid of tile ids with the pointer and shows the result through an engine
 * tile map. OnCreate checks the scene data, creates the PaintedMap that the other methods
 * dereference, and builds the buttons and texts. OnUpdate turns keys and pointer strokes into
 * calls, and the buttons reach the same methods through their callbacks. The PaintedMap is the
 * source of truth: a change goes there first, then Rebuild replaces the displayed object. Save and
 * Load move the map through SaveSystem, and WriteReport compares what is painted with what is
 * shown.
 */
#include "game/samples/tilepaint/TilePainter.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/tilemap/TileMap.h"
#include "engine/ui/Text.h"
#include "game/services/SaveSystem.h"
#include "game/services/UiBuild.h"

namespace Samples {

namespace UiBuild = Ads::UiBuild;
using Engine::Input;
using Engine::KeyCode;
using Quillfen::Utils::SaveSystem;

namespace {
const Engine::Color TEXT_COLOR = Engine::Color::FromBytes(203, 243, 240);
// Indexed by the brush, which is also the tile id it paints, so the order must follow the ids 0,
// 1, 2.
constexpr const char* BRUSH_NAMES[] = {"Erase", "Grass", "Stone"};
}  // namespace

void TilePainter::Register() {
    Engine::ComponentRegistry::Register<TilePainter>()
        .Field("columns", &TilePainter::columns)
        .Field("rows", &TilePainter::rows)
        .Field("tileSize", &TilePainter::tileSize)
        .Field("canvas", &TilePainter::canvas);
}

void TilePainter::OnCreate() {
    // Written as !(tileSize > 0) so that NaN is refused too; tileSize <= 0 would let it through.
    // CellAt divides by this value.
    if (columns < 1 || rows < 1 || columns > MAX_SIDE || rows > MAX_SIDE || !(tileSize > 0)) {
        Engine::Log::Error("TilePainter on " + Owner().Path() + ": a map of " + std::to_string(columns) + " x " + std::to_string(rows) +
                           " tiles of " + std::to_string(tileSize) + " is refused (1..64 tiles a side, a positive size); 16 x 9 of 10 is used");
        // One bad value replaces all three, so the map falls back to a consistent set.
        columns = 16;
        rows = 9;
        tileSize = 10.0f;
    }
    map = std::make_unique<PaintedMap>(columns, rows);
    map->FillBordered();
    // Without a canvas the two text pointers stay null, which OnUpdate and SetStatus check for;
    // the keys and the pointer still work.
    if (canvas) {
        Engine::Transform& ui = canvas->GetTransform();
        UiBuild::Label(ui, "Title", {{0, 1}, {0, 1}, {0, 1}, {280, -20}, {900, 60}}, "Tile map", 48, Engine::TextAnchor::UpperLeft)->color = TEXT_COLOR;
        brushText = UiBuild::Label(ui, "Brush", {{1, 1}, {1, 1}, {1, 1}, {-40, -24}, {900, 50}}, "", 34, Engine::TextAnchor::UpperRight);
        brushText->color = TEXT_COLOR;
        status = UiBuild::Label(ui, "Status", {{1, 1}, {1, 1}, {1, 1}, {-40, -74}, {900, 44}}, "Hold the pointer on the map to paint", 28,
                                Engine::TextAnchor::UpperRight);
        status->color = TEXT_COLOR;
        struct Action {
            const char* name;
            std::function<void()> run;
        } actions[] = {
            {"Grass", [this] { SetBrush(1); }}, {"Stone", [this] { SetBrush(2); }}, {"Erase", [this] { SetBrush(0); }},
            {"Clear", [this] { Clear(); }},     {"Save", [this] { Save(); }},       {"Load", [this] { Load(); }},
        };
        // Six buttons, 270 apart and centred on the screen's middle: x runs -675, -405, -135, 135,
        // 405, 675. At a width of 240 this leaves gaps of 30. Another button needs a new starting
        // value to keep the row centred.
        float x = -5 * 135.0f;
        for (Action& action : actions) {
            UiBuild::Button(ui, action.name, {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {x, 16}, {240, 84}}, action.name, std::move(action.run), 34);
            x += 270.0f;
        }
    } else {
        Engine::Log::Error("TilePainter on " + Owner().Path() + ": canvas is not set; the painter has no buttons");
    }
    // Shows the bordered starting map, and makes the rebuild count start at 1.
    Rebuild();
}

// Takes the offset from the object's position in tiles, checks it, then turns it into indices. The
// two outputs are left untouched when the result is false.
bool TilePainter::CellAt(Engine::Vector2 world, int& column, int& row) const {
    Engine::Vector3 origin = GetTransform().Position();
    float x = (world.x - origin.x) / tileSize;
    float y = (world.y - origin.y) / tileSize;
    // Checked before the conversion to int: truncating -0.5 would give 0 and count a point left of
    // the map as column 0. The negated form also turns NaN away.
    if (!(x >= 0 && y >= 0 && x < static_cast<float>(columns) && y < static_cast<float>(rows))) return false;
    column = static_cast<int>(std::floor(x));
    // World y grows upwards while rows count down from the top. With 9 rows of size 10, a point 85
    // above the origin gives y = 8.5, floor 8 and row 0; a point 5 above it gives row 8.
    row = rows - 1 - static_cast<int>(std::floor(y));
    return true;
}

void TilePainter::OnUpdate() {
    if (Input::GetKeyDown(KeyCode::Alpha1)) SetBrush(1);
    if (Input::GetKeyDown(KeyCode::Alpha2)) SetBrush(2);
    if (Input::GetKeyDown(KeyCode::Alpha3)) SetBrush(0);
    if (Input::GetKeyDown(KeyCode::C)) Clear();
    if (Input::GetKeyDown(KeyCode::S)) Save();
    if (Input::GetKeyDown(KeyCode::L)) Load();
    // Written on each update, so a brush picked by key or by button shows up without SetBrush
    // knowing about the text. The brush has to stay within 0 to 2 here.
    if (brushText != nullptr) brushText->text.assign("Brush: ").append(BRUSH_NAMES[brush]).append(" (1, 2, 3)");

    // A stroke starts with a press the UI did not take and lasts while the button is held.
    if (Input::GetPointerButtonDown(0)) painting = !Input::PointerTakenByUI();
    // Comes after the press check, so a stroke ends in the same update in which the button is seen
    // released.
    if (!Input::GetPointerButton(0)) painting = false;
    Engine::Camera* camera = Engine::Camera::Main();
    if (!painting || camera == nullptr) return;
    Engine::Vector2 pointer = Input::PointerPosition();
    Engine::Vector3 world = camera->ScreenToWorldPoint({pointer.x, pointer.y, 0});
    int column = 0;
    int row = 0;
    // Paint returns false while the pointer rests on a cell that already has the brush's id, which
    // keeps a held button from rebuilding the map on every update. A stroke that leaves the map
    // goes on when it comes back, as painting stays set. One cell is painted per update, with no
    // line drawn between two pointer positions.
    if (CellAt({world.x, world.y}, column, row) && map->Paint(column, row, brush)) Rebuild();
}

void TilePainter::Rebuild() {
    // The first call from OnCreate has nothing to remove.
    if (shown) Engine::World::Current()->Destroy(shown.Get());
    // The engine tile map reads its cells at creation, so each change builds a new one from data.
    nlohmann::json data = {{"name", "Map"},
                           {"components",
                            {{{"type", "TileMap"},
                              {"tiles", map->Tiles()},
                              {"columns", columns},
                              {"tileSize", tileSize},
                              {"sheet", "Demos2"},
                              {"floorSprites", {"TileGrass"}},
                              {"wallTopSprites", {"TileStoneTop"}},
                              {"wallSideSprites", {"TileStoneSide"}}}}}};
    Engine::ObjectTemplate shape("PaintedMap", Owner().Path(), std::move(data));
    // Created at this object's position and as its child, so the drawn map starts from the same
    // origin that CellAt subtracts.
    shown = shape.Instantiate(GetTransform().Position(), &GetTransform());
    ++rebuilds;
}

// Null before the first Rebuild, or when the shown object has no TileMap.
Engine::TileMap* TilePainter::Shown() const { return shown ? shown->GetComponent<Engine::TileMap>() : nullptr; }

void TilePainter::Clear() {
    // Fill reports no change, so clearing an already empty map rebuilds it as well.
    map->Fill(0);
    Rebuild();
    SetStatus("Cleared");
}

bool TilePainter::Save() {
    if (!SaveSystem::SaveObject(SAVE_NAME, map->ToSave(), true)) {
        SetStatus("Could not save the map");
        return false;
    }
    // Counts successful saves; a failed one has returned above.
    ++saves;
    SetStatus("Saved");
    return true;
}

bool TilePainter::Load() {
    std::optional<PaintedMapSave> save = SaveSystem::LoadObject<PaintedMapSave>(SAVE_NAME);
    // An empty result covers the case with nothing to read and leaves the current map as it is.
    if (!save) {
        SetStatus("No saved map to load");
        return false;
    }
    std::string why;
    // The reason goes to the log, while the screen gets a shorter message. FromSave changes
    // nothing on refusal, so no rebuild is needed.
    if (!map->FromSave(*save, why)) {
        Engine::Log::Error(std::string("[TilePainter] the saved map is refused: ") + why);
        SetStatus("The saved map does not fit");
        return false;
    }
    ++loads;
    Rebuild();
    SetStatus("Loaded");
    return true;
}

void TilePainter::SetStatus(const std::string& text) {
    if (status != nullptr) status->text = text;
}

void TilePainter::WriteReport(nlohmann::json& out) const {
    out["columns"] = columns;
    out["rows"] = rows;
    out["tiles"] = map->Tiles();
    out["brush"] = brush;
    out["saves"] = saves;
    out["loads"] = loads;
    out["rebuilds"] = rebuilds;
    // With no tile map to compare, "shownDiffers" is left out of the report instead of being
    // written as 0.
    if (const Engine::TileMap* tileMap = Shown()) {
        // What the engine map shows, row 0 at the top, so a report can compare it with the painted ids.
        int differing = 0;
        // Counts the cells whose shown value differs from the painted id; 0 means both agree.
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) differing += static_cast<int>(tileMap->Grid().At(c, r)) != map->At(c, r) ? 1 : 0;
        out["shownDiffers"] = differing;
    }
}

}  // namespace Samples
