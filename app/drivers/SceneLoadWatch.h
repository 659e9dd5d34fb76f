#pragma once
// Watches a run for a scene that fails to load (the scene manager logs "Scene load failed: ..."
// when a switch asked for during the run cannot be made). The executable stops the run there and
// exits 2 with that reason: a data error in what was asked to run is not something to play on past.

#include <string>

namespace Engine {

class SceneLoadWatch {
public:
    SceneLoadWatch();
    ~SceneLoadWatch();
    SceneLoadWatch(const SceneLoadWatch&) = delete;
    SceneLoadWatch& operator=(const SceneLoadWatch&) = delete;

    bool Failed() const { return !reason.empty(); }
    // The first failure as logged, without the log's prefix: "scenes/MainMenu.json: scene file not found".
    const std::string& Reason() const { return reason; }

private:
    std::string reason;
    int sinkId;
};

}  // namespace Engine
