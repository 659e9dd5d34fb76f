#pragma once
// Losing as an option: with the stored setting "challenge" at 1 the player falls at 0 health (the
// rig hides, a flying body and the defeat sound take its place), control ends and the restart
// overlay shows. Without it 0 health does not end the level. Sits on the player's object.

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Ref.h"

class Player;

class PlayerFall : public Engine::Component {
    ROLLFIRE_COMPONENT(PlayerFall)
public:
    static constexpr const char* SETTING = "challenge";

    // The overlay that offers the restart (hidden until the fall).
    Engine::Ref<Engine::SceneObject> overlay;
    // The body that flies off (the registry's enemy flying body when none).
    Engine::TemplateRef flyingBody;

    static bool ChallengeOn();

    void OnStart() override;
    void OnDestroy() override;
    void WriteReport(nlohmann::json& out) const override;

    bool HasFallen() const { return fallen; }

private:
    void Fall();

    Engine::Ref<Player> player;
    Engine::SubscriptionId deadSubscription = 0;
    bool fallen = false;
};
