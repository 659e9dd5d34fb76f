#pragma once
// Sets the Text on its object from the string table by `key`, and again whenever the language
// setting changes, so every label follows a language switch at once. With `fitWidth` a text wider than
// its rectangle is drawn smaller (down to half its font size), so a longer language still fits; with
// `wrapColumns` the text is broken between words before that many characters a line.

#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace Engine {
class Text;
}

class LocalizedText : public Engine::Component {
    ROLLFIRE_COMPONENT(LocalizedText)
public:
    std::string key;
    bool fitWidth = false;
    int wrapColumns = 0;

    // Breaks `text` between words so that no line runs past `columns` characters (a longer word
    // stays whole).
    static std::string Wrap(const std::string& text, std::size_t columns);

    // Puts a LocalizedText showing `key` on the text's object (UI made by code).
    static LocalizedText& Attach(Engine::Text& text, const std::string& key, bool fitWidth = true, int wrapColumns = 0);
    // Sets the font size to `fullSize`, or smaller (not below half) until the text fits the width of
    // its rectangle.
    static void FitToWidth(Engine::Text& text, float fullSize);

    // Shows another key now.
    void SetKey(const std::string& newKey);
    // Writes the text of `key` in the current language into the object's Text.
    void Refresh();

    void OnCreate() override;
    // Fits again when the rectangle's width changed (the screen's shape, a layout).
    void OnUpdate() override;
    // Unsubscribes here rather than in OnDestroy: a world torn down deletes components without it.
    ~LocalizedText() override;

private:
    Engine::SubscriptionId subscription = 0;
    float fullSize = 0.0f;     // the Text's font size as built
    float fittedWidth = -1.0f;  // the rectangle's width at the last fitting
};
