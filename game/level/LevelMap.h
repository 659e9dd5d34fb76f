#pragma once
// The level map of a scene: a component whose `map` field names a Tiled map under the content root
// ("levels/Level1.tmj"). Reading the field reads the map, checks it (and, in development builds,
// runs the level validator) and builds its objects once without keeping them, so a bad map fails
// the scene load with one line. At creation it builds the tile map and the placed objects as
// children of its own object and moves and sets the scene's own objects the map names. Put it on
// the scene's first object, so that the map's changes land before the other objects are created.

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "game/level/LevelEntries.h"

namespace Engine {
class LoadContext;
}

class LevelMap : public Engine::Component {
    ROLLFIRE_COMPONENT(LevelMap)
public:
    static void Register();
    void OnCreate() override;

    // Scene data: the map's content path.
    std::string map;

    // Reads, checks and converts the map for an object at `levelPath`; false with a one-line `error`.
    bool Prepare(const std::string& levelPath, bool validate, std::string& error);
    const Level::LevelEntries& Entries() const { return entries; }

private:
    void ApplyChange(const Level::SceneObjectChange& change, Engine::LoadContext& context);

    Level::LevelEntries entries;
    bool prepared = false;
};
