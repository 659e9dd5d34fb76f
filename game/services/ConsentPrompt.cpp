/*
 * Builds the panel that asks for ad consent and wires its two buttons. Build puts the question on
 * the left 62% of the panel and the buttons on either side of the 81% mark, and their texts come
 * from string-table keys rather than fixed strings. A click stores the choice in Mediation first,
 * then initialises the ads, then runs the caller's callback, so that callback already finds the
 * answer stored.
 */
#include "game/services/ConsentPrompt.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/services/AdMediation.h"
#include "game/services/UiBuild.h"
#include "game/settings/LocalizedText.h"

namespace Ads {
namespace {

void LocalizeButton(Engine::SceneObject& button, const char* key) {
    if (Engine::Transform* label = button.GetTransform().Find("Label"))
        LocalizedText::Attach(*label->Owner().GetComponent<Engine::Text>(), key);
}

// As many characters as the question's share of the panel holds (a narrow portrait panel wraps
// sooner), at most LINE_CHARACTERS.
std::size_t LineCharacters(const Engine::SceneObject& panel, float fontSize) {
    const auto* rect = panel.GetComponent<Engine::RectTransform>();
    if (rect == nullptr || fontSize <= 0.0f) return ConsentPrompt::LINE_CHARACTERS;
    // The 62% and the two font sizes of margin repeat the question's place in Build, so change
    // them together. A panel 1000 wide at font size 20 gives 620 - 40 = 580, and 580 / 10.4 holds
    // 55 characters. The floor of 20 keeps a narrow panel from yielding a negative count.
    float width = rect->Rect().size.x * 0.62f - 2.0f * fontSize;
    auto fits = static_cast<std::size_t>(std::max(width / (fontSize * ConsentPrompt::CHARACTER_WIDTH), 20.0f));
    return std::min(fits, ConsentPrompt::LINE_CHARACTERS);
}

}  // namespace

Engine::SceneObject* ConsentPrompt::Build(Engine::Transform& parent, const UiBuild::Place& place, float fontSize,
                                          std::function<void()> answered) {
    Engine::Image* panel = UiBuild::Picture(parent, "ConsentPrompt", place, Engine::Color::FromBytes(30, 42, 58, 240));
    Engine::Transform& root = panel->Owner().GetTransform();
    Engine::Text* question =
        UiBuild::Label(root, "Question", {{0.0f, 0.0f}, {0.62f, 1.0f}, {0.5f, 0.5f}, {0, 0}, {-2.0f * fontSize, 0}}, "",
                       fontSize, Engine::TextAnchor::MiddleLeft);
    question->color = Engine::Color::FromBytes(203, 243, 240);
    LocalizedText::Attach(*question, QUESTION, false, static_cast<int>(LineCharacters(panel->Owner(), fontSize)));
    // Makes one click handler per answer; each keeps its own copy of `answered`, which may be
    // empty.
    auto choose = [answered](bool personalised) {
        return [answered, personalised] {
            Mediation::SetUserConsent(personalised);
            Mediation::Initialize();
            if (answered) answered();
        };
    };
    const Engine::Vector2 size{fontSize * 8.0f, fontSize * 2.6f};
    LocalizeButton(*UiBuild::Button(root, "Personalized", {{0.81f, 0.5f}, {0.81f, 0.5f}, {1.0f, 0.5f}, {-fontSize * 0.5f, 0}, size},
                                    "", choose(true), fontSize),
                   PERSONALIZED);
    LocalizeButton(*UiBuild::Button(root, "Random", {{0.81f, 0.5f}, {0.81f, 0.5f}, {0.0f, 0.5f}, {fontSize * 0.5f, 0}, size}, "",
                                    choose(false), fontSize),
                   RANDOM);
    return &panel->Owner();
}

}  // namespace Ads
