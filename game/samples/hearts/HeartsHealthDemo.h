#pragma once
// The heart-based health sample: a kit HealthSystem of two points per heart drawn as a row of hearts,
// each full, half or empty, with Damage and Heal buttons (keys D and H) of half a heart each, and
// a text when the health runs out. Sits on a rectangle under a canvas and builds its UI there.

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "game/kit/HealthSystem.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

namespace Samples {

class HeartsHealthDemo : public Engine::Component {
    ROLLFIRE_COMPONENT(HeartsHealthDemo)
public:
    static constexpr int POINTS_PER_HEART = 2;
    static constexpr int MAX_HEARTS = 20;

    enum class Heart { Empty = 0, Half = 1, Full = 2 };

    int hearts = 5;  // scene data: hearts at full health (1..MAX_HEARTS)

    // Heart `index` (from the left) of `health` points.
    static Heart HeartAt(int health, int index);
    // One letter per heart: F full, H half, E empty.
    static std::string HeartsText(int health, int heartCount);

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void WriteReport(nlohmann::json& out) const override;

    HealthSystem& Health() { return *health; }

    static void Register();

private:
    void Refresh();

    std::unique_ptr<HealthSystem> health;
    Engine::SpriteRef sprites[3];  // by Heart
    std::vector<Engine::Image*> heartImages;
    Engine::Text* stateText = nullptr;
    int deaths = 0;
};

}  // namespace Samples
