#pragma once
// The level system sample's screen: the level star and number, the experience bar and its text,
// buttons (and keys X, C, V) that grant 10, 50 and 250 experience, and a "LEVEL UP!" banner shown
// for a moment on every level-up. Sits on a rectangle under a canvas and builds its UI there.

#include <nlohmann/json_fwd.hpp>

#include "engine/scene/Component.h"
#include "game/samples/levels/LevelSystem.h"

namespace Engine {
class Image;
class Text;
class SceneObject;
}  // namespace Engine

namespace Samples {

class LevelSystemDemo : public Engine::Component {
    ROLLFIRE_COMPONENT(LevelSystemDemo)
public:
    static constexpr float BANNER_SECONDS = 1.5f;

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void WriteReport(nlohmann::json& out) const override;

    LevelSystem& GetLevelSystem() { return levelSystem; }
    int LevelUps() const { return levelUps; }
    bool BannerShown() const;

    static void Register();

private:
    void Refresh();
    void ShowBanner();

    LevelSystem levelSystem;
    int levelUps = 0;
    int bannerShows = 0;  // the banner hides when the last show's timer ends
    Engine::Image* barFill = nullptr;
    Engine::Text* levelText = nullptr;
    Engine::Text* experienceText = nullptr;
    Engine::SceneObject* banner = nullptr;
};

}  // namespace Samples
