#pragma once
// The consent question asked before any ad is shown, with its two answers: "Personalized" (consent
// given) and "Random" (refused). Either answer is stored and initialises the ads.

#include <functional>

#include "engine/scene/SceneObject.h"
#include "game/services/UiBuild.h"

namespace Ads {

class ConsentPrompt {
public:
    static constexpr const char* QUESTION =
        "Do you prefer random ads in your app or ads relevant to you? If you choose Random no personalized data "
        "will be collected. If you choose personal all data collected will be used only to serve ads relevant to "
        "you.";

    static constexpr std::size_t LINE_CHARACTERS = 84;
    // A character's mean width in the UI font, as a share of the font size.
    static constexpr float CHARACTER_WIDTH = 0.52f;

    // A panel under `parent` at `place`: the question on the left, the two answers on the right. It
    // runs `answered` after storing the choice.
    static Engine::SceneObject* Build(Engine::Transform& parent, const UiBuild::Place& place, float fontSize,
                                      std::function<void()> answered = {});
};

}  // namespace Ads
