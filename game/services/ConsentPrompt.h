#pragma once
// The consent question asked before any ad is shown, with its two answers: "Personalized" (consent
// given) and "Random" (refused), in the player's language. Either answer is stored and initialises
// the ads.

#include <functional>

#include "engine/scene/SceneObject.h"
#include "game/services/UiBuild.h"

namespace Ads {

class ConsentPrompt {
public:
    // String-table keys of the question and the answers.
    static constexpr const char* QUESTION = "ads.consent.question";
    static constexpr const char* PERSONALIZED = "ads.consent.personalized";
    static constexpr const char* RANDOM = "ads.consent.random";

    static constexpr std::size_t LINE_CHARACTERS = 84;
    // A character's mean width in the UI font, as a share of the font size.
    static constexpr float CHARACTER_WIDTH = 0.52f;

    // A panel under `parent` at `place`: the question on the left, the two answers on the right. It
    // runs `answered` after storing the choice.
    static Engine::SceneObject* Build(Engine::Transform& parent, const UiBuild::Place& place, float fontSize,
                                      std::function<void()> answered = {});
};

}  // namespace Ads
