#pragma once
// The tile painter sample: a map of grass, stone and empty cells painted by holding the pointer on
// it (brushes on buttons and keys 1 grass, 2 stone, 3 erase), shown by an engine TileMap that is
// rebuilt after each change; Save and Load (keys S and L) keep it in the kit's save file
// "tilemap", Clear (key C) empties it. The map's lower-left corner is this object's position.

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/samples/tilepaint/PaintedMap.h"

namespace Engine {
class SceneObject;
class Text;
class TileMap;
}  // namespace Engine

namespace Samples {

class TilePainter : public Engine::Component {
    ROLLFIRE_COMPONENT(TilePainter)
public:
    static constexpr const char* SAVE_NAME = "tilemap";
    static constexpr int MAX_SIDE = 64;

    // Scene data.
    int columns = 16;
    int rows = 9;
    float tileSize = 10.0f;
    Engine::Ref<Engine::SceneObject> canvas;  // where the buttons and texts go

    void OnCreate() override;
    void OnUpdate() override;
    void WriteReport(nlohmann::json& out) const override;

    // The cell under a world point, row 0 at the top; false outside the map.
    bool CellAt(Engine::Vector2 world, int& column, int& row) const;
    void SetBrush(int id) { brush = id; }
    bool Save();
    bool Load();
    void Clear();
    const PaintedMap& Map() const { return *map; }
    Engine::TileMap* Shown() const;

    static void Register();

private:
    void Rebuild();
    void SetStatus(const std::string& text);

    std::unique_ptr<PaintedMap> map;
    int brush = 1;
    bool painting = false;
    Engine::Ref<Engine::SceneObject> shown;
    Engine::Text* status = nullptr;
    Engine::Text* brushText = nullptr;
    int rebuilds = 0;
    int saves = 0;
    int loads = 0;
};

}  // namespace Samples
