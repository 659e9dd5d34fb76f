#include "game/services/ConsentPrompt.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/services/AdMediation.h"
#include "game/services/UiBuild.h"

namespace Ads {

Engine::SceneObject* ConsentPrompt::Build(Engine::Transform& parent, float fontSize, std::function<void()> answered) {
    using UiBuild::Place;
    Engine::Image* panel =
        UiBuild::Picture(parent, "ConsentPrompt", UiBuild::Stretch(), Engine::Color::FromBytes(20, 24, 31, 230));
    Engine::Transform& root = panel->Owner().GetTransform();
    UiBuild::Label(root, "Question", {{0.1f, 0.45f}, {0.9f, 0.85f}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, QUESTION, fontSize)
        ->color = Engine::Color::FromBytes(203, 243, 240);
    auto choose = [answered](bool personalised) {
        return [answered, personalised] {
            Mediation::SetUserConsent(personalised);
            Mediation::Initialize();
            if (answered) answered();
        };
    };
    const Engine::Vector2 size{fontSize * 9.0f, fontSize * 2.4f};
    UiBuild::Button(root, "Personalized", {{0.5f, 0.3f}, {0.5f, 0.3f}, {1.0f, 0.5f}, {-fontSize, 0}, size},
                    "Personalized", choose(true), fontSize);
    UiBuild::Button(root, "Random", {{0.5f, 0.3f}, {0.5f, 0.3f}, {0.0f, 0.5f}, {fontSize, 0}, size}, "Random",
                    choose(false), fontSize);
    return &panel->Owner();
}

}  // namespace Ads
