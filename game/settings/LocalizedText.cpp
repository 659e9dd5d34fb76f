/*
 * Fills the Text beside it from the string table, then wraps and shrinks it as its settings ask.
 * Language changes, SetKey and a changed rectangle width all lead to Refresh, which starts over
 * from the unwrapped text and the font size saved in OnCreate.
 */
#include "game/settings/LocalizedText.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/Settings.h"
#include "engine/render/TextLayout.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/settings/GameSettings.h"
#include "game/settings/Strings.h"

void LocalizedText::OnCreate() {
    subscription = Engine::Settings::Changed().Subscribe([this](const void*, const Engine::SettingChange& change) {
        if (change.key == PlayerSettings::LANGUAGE) Refresh();
    });
    // Saved before the first Refresh, because FitToWidth overwrites the Text's font size.
    if (Engine::Text* text = Owner().GetComponent<Engine::Text>()) fullSize = text->fontSize;
    else Engine::Log::Warning("LocalizedText: " + Owner().Name() + " has no Text to show \"" + key + "\" in");
    Refresh();
}

LocalizedText::~LocalizedText() { Engine::Settings::Changed().Unsubscribe(subscription); }

void LocalizedText::SetKey(const std::string& newKey) {
    key = newKey;
    Refresh();
}

void LocalizedText::Refresh() {
    Engine::Text* text = Owner().GetComponent<Engine::Text>();
    if (text == nullptr || key.empty()) return;
    text->text = PlayerSettings::Strings::Get(key);
    // Wrapping comes before fitting, so the fit measures the broken lines.
    if (wrapColumns > 0) text->text = Wrap(text->text, static_cast<std::size_t>(wrapColumns));
    if (fitWidth) {
        fittedWidth = text->Rect().Rect().size.x;
        FitToWidth(*text, fullSize);
    }
}

void LocalizedText::OnUpdate() {
    if (!fitWidth) return;
    Engine::Text* text = Owner().GetComponent<Engine::Text>();
    if (text != nullptr && text->Rect().Rect().size.x != fittedWidth) Refresh();
}

LocalizedText& LocalizedText::Attach(Engine::Text& text, const std::string& key, bool fit, int wrap) {
    auto* localized = text.Owner().AddComponent<LocalizedText>();
    // Set before SetKey, whose Refresh reads both.
    localized->fitWidth = fit;
    localized->wrapColumns = wrap;
    localized->SetKey(key);
    return *localized;
}

// The latest space becomes the line break, so the length stays the same: "aa bb cc" at 5 columns
// gives "aa bb\ncc".
std::string LocalizedText::Wrap(const std::string& text, std::size_t columns) {
    std::string out;
    std::size_t lineStart = 0;
    std::size_t lastSpace = std::string::npos;
    for (char c : text) {
        if (c == '\n') lineStart = out.size() + 1;
        if (c == ' ') lastSpace = out.size();
        out += c;
        if (out.size() - lineStart > columns && lastSpace != std::string::npos && lastSpace >= lineStart) {
            out[lastSpace] = '\n';
            lineStart = lastSpace + 1;
            lastSpace = std::string::npos;
        }
    }
    return out;
}

// Always measures at full size, so text can grow back. At size 40 and width 300, a measured 400
// gives 30; a measured 1000 stops at 20.
void LocalizedText::FitToWidth(Engine::Text& text, float size) {
    float width = text.Rect().Rect().size.x;
    text.fontSize = size;
    Engine::TextBlock block = Engine::MeasureText(text.Style(1.0f), text.text);
    float measured = block.max.x - block.min.x;
    if (measured > width && measured > 0.0f) text.fontSize = std::max(size * width / measured, size * 0.5f);
}
