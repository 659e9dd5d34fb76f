/*
 * Builds the settings screen in code inside a template object, with a tab and a page for each
 * SettingsRows page and a control for each editable row. Open places the template on the root
 * canvas; OnCreate builds the controls, shows the audio page and subscribes to language changes. A
 * control starts from its row's getter, and its callback writes each new value to Engine::Settings
 * at once. The views list keeps the controls reachable, so their texts can be rewritten in another
 * language. Close stores the settings file and destroys the screen.
 */
#include "game/ui/SettingsScreen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/platform/Settings.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Choice.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/services/UiBuild.h"
#include "game/settings/GameSettings.h"
#include "game/settings/LocalizedText.h"
#include "game/settings/Strings.h"

namespace {

using Ads::UiBuild::Place;
using Engine::Color;
using Engine::Vector2;
using SettingsRows::Kind;
using SettingsRows::Page;
using SettingsRows::Row;

constexpr float MARGIN = 30.0f;          // around the panel, inside the screen
constexpr float MAX_WIDTH = 1500.0f;
constexpr float MAX_HEIGHT = 1000.0f;
constexpr float HEADER = 250.0f;         // title and tabs above the page
constexpr float ROW_HEIGHT = 84.0f;
// Leaves a gap of 4 between rows. At full height a page has 1000 - 250 - 30 = 720, and the seven
// rows of the Access page need 6 * 88 + 84 = 612.
constexpr float ROW_PITCH = 88.0f;
constexpr float CONTROL_WIDTH = 520.0f;
constexpr float SWITCH_WIDTH = 300.0f;  // a switch needs less, so its label gets more
constexpr float CONTROL_HEIGHT = 76.0f;
constexpr float VALUE_WIDTH = 140.0f;
constexpr float LABEL_FONT = 34.0f;

const Color PANEL = Color::FromBytes(0x1E, 0x2A, 0x3A, 0xF8);
const Color TRACK = Color::FromBytes(0x3B, 0x41, 0x4D);
const Color FILL = Color::FromBytes(0x2E, 0xC4, 0xB6);
const Color ACCENT = Color::FromBytes(0xFF, 0xD1, 0x66);
const Color TEXT = Color::White();
// For the press areas of sliders and switches: the area is invisible, while the images drawn on it
// have raycastTarget off.
const Color CLEAR{0.0f, 0.0f, 0.0f, 0.0f};

// On an axis where the anchors differ, the size is added to the span between them: a width of -60
// over anchors 0 to 1 leaves 30 free on each side when centred. Where the anchors are equal, it is
// the size itself.
Place At(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 position, Vector2 size) {
    return {anchorMin, anchorMax, pivot, position, size};
}

// Shown from the string table, shrunk to fit its rectangle.
void Localize(Engine::Text* text, const std::string& key) {
    if (text != nullptr) LocalizedText::Attach(*text, key);
}

// The root canvas above `from`.
Engine::Canvas* RootCanvas(Engine::Transform& from) {
    Engine::Canvas* root = nullptr;
    // Does not stop at the first match, so the topmost root canvas wins. The object of `from`
    // itself counts too.
    for (Engine::Transform* t = &from; t != nullptr; t = t->Parent())
        if (Engine::Canvas* c = t->Owner().GetComponent<Engine::Canvas>(); c != nullptr && c->IsRoot()) root = c;
    return root;
}

// The first object of that name in the hierarchy below `root`; null when none.
Engine::SceneObject* FindBelow(Engine::SceneObject& root, const std::string& name) {
    // Goes depth first: a match deep under the first child is found before a direct child that
    // comes later.
    for (Engine::Transform* child : root.GetTransform().Children()) {
        if (child->Owner().Name() == name) return &child->Owner();
        if (Engine::SceneObject* found = FindBelow(child->Owner(), name)) return found;
    }
    return nullptr;
}

// Opens a template full-screen over the canvas.
Engine::SceneObject* OpenOver(Engine::Canvas& canvas, const char* name) {
    std::string error;
    Engine::TemplateRef found = Engine::ObjectTemplate::Load(name, &error);
    if (!found) {
        Engine::Log::Error("Settings: cannot open " + std::string(name) + ": " + error);
        return nullptr;
    }
    Engine::SceneObject* object = found->Instantiate({0.0f, 0.0f, 0.0f}, &canvas.GetTransform());
    if (object == nullptr) return nullptr;
    // Puts the object at its anchors, whatever offset the template or the instantiation gave it.
    if (auto* rect = object->GetComponent<Engine::RectTransform>()) rect->SetAnchoredPosition({0.0f, 0.0f});
    return object;
}

std::string FormatValue(const Row& row, float value) {
    char buffer[32];
    if (row.format == SettingsRows::Format::Percent) {
        // The std::string makes this a comparison of characters, not of pointers. It needs a key
        // that is not null, which every slider row has.
        if (row.key == std::string(PlayerSettings::CAMERA_SHAKE) && value <= 0.0f)
            return PlayerSettings::Strings::Get("settings.off");
        // Rounds instead of cutting off, so a float slightly below a whole percent does not show
        // one too low.
        std::snprintf(buffer, sizeof buffer, "%d %%", static_cast<int>(std::lround(value * 100.0f)));
    } else {
        // The two escaped bytes are the multiplication sign in UTF-8.
        std::snprintf(buffer, sizeof buffer, "%.2f\xC3\x97", static_cast<double>(value));
    }
    return buffer;
}

}  // namespace

// Returns null when no root canvas lies above `from`, when the template cannot be opened, or when
// it has no SettingsScreen, so callers must check before using the result.
SettingsScreen* SettingsScreen::Open(Engine::Transform& from) {
    Engine::Canvas* canvas = RootCanvas(from);
    if (canvas == nullptr) {
        Engine::Log::Error("Settings: " + from.Owner().Name() + " is not on a canvas");
        return nullptr;
    }
    Engine::SceneObject* object = OpenOver(*canvas, TEMPLATE);
    SettingsScreen* screen = object != nullptr ? object->GetComponent<SettingsScreen>() : nullptr;
    if (object != nullptr && screen == nullptr) Engine::Log::Error("Settings: the template has no SettingsScreen");
    return screen;
}

void SettingsScreen::OnCreate() {
    // Must come first: ShowPage and Layout work on the tabs, pages and panel that Build stores.
    Build();
    ShowPage(Page::Audio);
    Layout(true);
    // Option names, values and switch states follow a language switch (the labels follow by themselves).
    languageSubscription = Engine::Settings::Changed().Subscribe([this](const void*, const Engine::SettingChange& change) {
        if (change.key == PlayerSettings::LANGUAGE) OnLanguageChanged();
    });
}

// The callback captures `this`, so it must not outlive the screen.
SettingsScreen::~SettingsScreen() { Engine::Settings::Changed().Unsubscribe(languageSubscription); }

// Checks the size each frame; Layout returns early while it is unchanged.
void SettingsScreen::OnUpdate() { Layout(false); }

void SettingsScreen::Build() {
    Engine::Transform& root = GetTransform();
    // This size is only a start; Layout replaces it with one that fits the screen.
    Engine::Image* panelImage =
        Ads::UiBuild::Picture(root, "Panel", At({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {MAX_WIDTH, MAX_HEIGHT}), PANEL);
    Engine::Transform& p = panelImage->Owner().GetTransform();
    panel = panelImage->Owner().GetComponent<Engine::RectTransform>();

    // The width of -560 keeps 280 free on each side, enough for the close button, which reaches 30
    // + 240 = 270 in from the right edge. The text is empty here because Localize fills it.
    Engine::Text* title = Ads::UiBuild::Label(p, "Title", At({0, 1}, {1, 1}, {0.5f, 1}, {0, -30}, {-560, 90}), "", 60.0f);
    title->bold = true;
    title->color = TEXT;
    Localize(title, "settings.title");

    Engine::SceneObject* close = Ads::UiBuild::Button(p, "closeBtn", At({1, 1}, {1, 1}, {1, 1}, {-30, -30}, {240, 90}), "",
                                                      [this] { Close(); }, 34.0f);
    if (Engine::Transform* label = close->GetTransform().Find("Label"))
        Localize(label->Owner().GetComponent<Engine::Text>(), "settings.close");

    Engine::SceneObject* tabRow = Ads::UiBuild::Child(p, "Tabs", At({0, 1}, {1, 1}, {0.5f, 1}, {0, -140}, {-60, 84}));
    for (int i = 0; i < SettingsRows::PAGE_COUNT; ++i) {
        // Tabs share the row by anchors and so follow the panel's width: with four pages, tab 1
        // spans 0.25 to 0.5. The -16 in the size leaves a gap between neighbours.
        float left = static_cast<float>(i) / SettingsRows::PAGE_COUNT;
        float right = static_cast<float>(i + 1) / SettingsRows::PAGE_COUNT;
        // Captured by value below, so each tab keeps its own page after the loop has moved on.
        Page target = static_cast<Page>(i);
        Engine::SceneObject* tab = Ads::UiBuild::Button(tabRow->GetTransform(), std::string("tab") + std::to_string(i),
                                                        At({left, 0}, {right, 1}, {0.5f, 0.5f}, {0, 0}, {-16, 0}), "",
                                                        [this, target] { ShowPage(target); }, 32.0f);
        tabs[i] = tab;
        if (Engine::Transform* label = tab->GetTransform().Find("Label")) {
            label->Owner().GetComponent<Engine::RectTransform>()->SetSizeDelta({-20, 0});
            Localize(label->Owner().GetComponent<Engine::Text>(), SettingsRows::PAGE_LABELS[i]);
        }
        // Starts HEADER below the panel's top and ends MARGIN above its bottom, with 40 free on
        // each side. All pages lie in the same place, and ShowPage leaves one active.
        Engine::SceneObject* pageObject = Ads::UiBuild::Child(
            p, std::string("page") + std::to_string(i), At({0, 0}, {1, 1}, {0.5f, 1}, {0, -HEADER}, {-80, -HEADER - MARGIN}));
        pages[i] = pageObject;
    }

    // Rows are counted per page, so each page fills from its top even if the list mixes pages.
    int rowIndex[SettingsRows::PAGE_COUNT] = {};
    // An upper bound, as the rebinding row adds no view. It keeps the entries from moving while
    // rows are added.
    views.reserve(SettingsRows::All().size());
    for (const Row& row : SettingsRows::All()) {
        int pageIndex = static_cast<int>(row.page);
        BuildRow(pages[pageIndex]->GetTransform(), row, rowIndex[pageIndex]++);
    }

    if (auto* scope = Owner().GetComponent<Engine::FocusScope>()) {
        // "Back" uses the close button, so leaving by key or gamepad also goes through Close and
        // saves.
        scope->backButton = close;
        scope->firstSelected = tabs[0].Get();
    } else {
        Engine::Log::Warning("Settings: the screen has no FocusScope; keys and gamepad cannot reach it");
    }
}

void SettingsScreen::BuildRow(Engine::Transform& pageObject, const Row& row, int index) {
    // Rows hang from the page's top: index 2 sits at -176. The label key doubles as the object's
    // name.
    Engine::SceneObject* rowObject = Ads::UiBuild::Child(
        pageObject, row.label, At({0, 1}, {1, 1}, {0.5f, 1}, {0, -ROW_PITCH * static_cast<float>(index)}, {0, ROW_HEIGHT}));
    Engine::Transform& r = rowObject->GetTransform();
    if (row.kind == Kind::Rebinding) {
        // Only where the rebinding panel is part of the game.
        if (!Engine::Resources::Exists(std::string("templates/") + REBINDING_TEMPLATE + ".json")) {
            // The hidden row still uses up its index. It is the last one on its page, so no gap
            // shows; a row listed after it would leave one.
            rowObject->SetActive(false);
            return;
        }
        Engine::SceneObject* button = Ads::UiBuild::Button(r, "rebindBtn", At({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, -8}), "",
                                                           [this] { OpenRebinding(); }, LABEL_FONT);
        if (Engine::Transform* label = button->GetTransform().Find("Label"))
            Localize(label->Owner().GetComponent<Engine::Text>(), row.label);
        return;
    }
    const float controlWidth = row.kind == Kind::Switch ? SWITCH_WIDTH : CONTROL_WIDTH;
    // The pivot is at the left, so the control's width plus a gap of 30 comes off the right end,
    // where the control sits.
    Engine::Text* label = Ads::UiBuild::Label(r, "Label", At({0, 0}, {1, 1}, {0, 0.5f}, {0, 0}, {-controlWidth - 30, 0}), "",
                                              LABEL_FONT, Engine::TextAnchor::MiddleLeft);
    label->color = TEXT;
    label->Rect().SetPivot({0, 0.5f});
    label->Rect().SetAnchoredPosition({0, 0});
    Localize(label, row.label);

    Engine::SceneObject* control =
        Ads::UiBuild::Child(r, "Control", At({1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {0, 0}, {controlWidth, CONTROL_HEIGHT}));
    // The handles start empty and the builder below fills those its kind has: slider and value,
    // toggle and value, or choice alone. ShowValue and ShowOptions rely on the empty ones to skip
    // a view.
    views.push_back({&row, nullptr, nullptr, nullptr, nullptr});
    RowView& view = views.back();
    switch (row.kind) {
        case Kind::Slider: BuildSlider(control->GetTransform(), view); break;
        case Kind::Switch: BuildSwitch(control->GetTransform(), view); break;
        case Kind::Choice:
        case Kind::Language: BuildChoice(control->GetTransform(), view); break;
        // Already handled by the early return above; listed so that the switch names every Kind.
        case Kind::Rebinding: break;
    }
}

void SettingsScreen::BuildSlider(Engine::Transform& control, RowView& view) {
    const Row& row = *view.row;
    // The whole area left of the number takes presses, so the thumb need not hit the thin track.
    Engine::Image* area = Ads::UiBuild::Picture(control, "Slider", At({0, 0}, {1, 1}, {0, 0.5f}, {0, 0}, {-VALUE_WIDTH - 10, 0}), CLEAR);
    area->Rect().SetPivot({0, 0.5f});
    area->Rect().SetAnchoredPosition({0, 0});
    Engine::Transform& a = area->Owner().GetTransform();
    // The track, the fill and the handle's box are all 30 narrower than the area, so the middle of
    // the handle runs exactly from one end of the track to the other.
    Ads::UiBuild::Picture(a, "Track", At({0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-30, 16}), TRACK)->raycastTarget = false;
    Engine::Image* fill = Ads::UiBuild::Picture(a, "Fill", At({0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-30, 16}), FILL);
    fill->raycastTarget = false;
    fill->imageType = Engine::ImageType::Filled;
    fill->fillMethod = Engine::FillMethod::Horizontal;
    // The handle's anchors follow the value inside a box as wide as the track.
    Engine::SceneObject* handleBox = Ads::UiBuild::Child(a, "HandleBox", At({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-30, 0}));
    Engine::Image* handle =
        Ads::UiBuild::Picture(handleBox->GetTransform(), "Handle", At({0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 52}), ACCENT);
    handle->raycastTarget = false;

    Engine::Slider* slider = area->Owner().AddComponent<Engine::Slider>();
    // The range and step are set before SetValue, so the value is placed within this row's limits
    // and not the slider's defaults.
    slider->minValue = row.minValue;
    slider->maxValue = row.maxValue;
    slider->step = row.step;
    slider->fill = fill;
    slider->handle = &handle->Rect();
    // The callback is subscribed only further down, so opening the screen does not write the value
    // back.
    slider->SetValue(row.read(), false);
    view.slider = slider;

    Engine::Text* number = Ads::UiBuild::Label(control, "Value", At({1, 0}, {1, 1}, {1, 0.5f}, {0, 0}, {VALUE_WIDTH, 0}), "",
                                               32.0f, Engine::TextAnchor::MiddleRight);
    number->color = TEXT;
    view.value = number;
    const char* key = row.key;
    Engine::Ref<Engine::Text> numberRef = number;
    // `row` may be captured by reference because it lives in the static list of SettingsRows::All,
    // not in the view. The number is held through a Ref and checked, since the label can be gone
    // when the callback runs.
    slider->onValueChanged.Subscribe([key, numberRef, &row](const void*, const float& value) {
        // Stores every new value right away, so listeners such as LiveAudioSettings react while
        // the screen is still open. The file is written only in Close.
        Engine::Settings::SetFloat(key, value);
        if (Engine::Text* t = numberRef.Get()) t->text = FormatValue(row, value);
    });
    ShowValue(view);
}

void SettingsScreen::BuildSwitch(Engine::Transform& control, RowView& view) {
    Engine::Image* area = Ads::UiBuild::Picture(control, "Switch", Ads::UiBuild::Stretch(), CLEAR);
    Engine::Transform& a = area->Owner().GetTransform();
    Engine::Image* track = Ads::UiBuild::Picture(a, "Track", At({1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {0, 0}, {120, 56}), TRACK);
    track->raycastTarget = false;
    Engine::Image* knob = Ads::UiBuild::Picture(track->Owner().GetTransform(), "Knob",
                                                At({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {56, 56}), Color::White());
    knob->raycastTarget = false;
    // The width of -150 keeps the state text clear of the track: 120 for the track and 30 between
    // them.
    Engine::Text* state = Ads::UiBuild::Label(a, "State", At({0, 0}, {1, 1}, {0, 0.5f}, {0, 0}, {-150, 0}), "", 32.0f,
                                              Engine::TextAnchor::MiddleRight);
    state->color = TEXT;
    view.value = state;

    Engine::Toggle* toggle = area->Owner().AddComponent<Engine::Toggle>();
    toggle->background = track;
    toggle->knob = &knob->Rect();
    // The getter returns exactly 0 or 1 as a float, so the middle separates them.
    toggle->SetIsOn(view.row->read() > 0.5f, false);
    view.toggle = toggle;
    const char* key = view.row->key;
    Engine::Ref<Engine::Text> stateRef = state;
    toggle->onValueChanged.Subscribe([key, stateRef](const void*, const bool& on) {
        Engine::Settings::SetInt(key, on ? 1 : 0);
        if (Engine::Text* t = stateRef.Get()) t->text = PlayerSettings::Strings::Get(on ? "settings.on" : "settings.off");
    });
    ShowValue(view);
}

// Serves both Choice and Language rows. It sets no value text, so ShowValue passes these views by.
void SettingsScreen::BuildChoice(Engine::Transform& control, RowView& view) {
    Engine::Image* box = Ads::UiBuild::Picture(control, "Choice", Ads::UiBuild::Stretch(), TRACK);
    Engine::Text* label = Ads::UiBuild::Label(box->Owner().GetTransform(), "Label", Ads::UiBuild::Stretch(), "", 32.0f);
    label->color = TEXT;
    label->bold = true;
    Engine::Choice* choice = box->Owner().AddComponent<Engine::Choice>();
    choice->label = label;
    view.choice = choice;
    ShowOptions(view);
    const Row* row = view.row;
    // Captures the row pointer, which stays valid because the rows are static, and not the view,
    // which belongs to this screen.
    choice->onValueChanged.Subscribe([row](const void*, const int& index) {
        if (row->kind == Kind::Language) {
            const auto& languages = PlayerSettings::Strings::Languages();
            // The language is stored by its code, not its index: index 1 stores "de". An index
            // outside the list is ignored. The change reaches OnLanguageChanged and each
            // LocalizedText through Settings::Changed.
            if (index >= 0 && index < static_cast<int>(languages.size()))
                Engine::Settings::SetString(PlayerSettings::LANGUAGE, languages[static_cast<std::size_t>(index)]);
        } else {
            // The index itself is stored, so the order of a row's options must match the numbers
            // the game reads: "hard" is third and stores 2.
            Engine::Settings::SetInt(row->key, index);
        }
    });
}

// Also run after a language switch, so it builds the names anew and takes the selection from the
// settings, not from the control.
void SettingsScreen::ShowOptions(RowView& view) {
    Engine::Choice* choice = view.choice.Get();
    if (choice == nullptr) return;
    std::vector<std::string> names;
    int index = 0;
    if (view.row->kind == Kind::Language) {
        const auto& languages = PlayerSettings::Strings::Languages();
        for (std::size_t i = 0; i < languages.size(); ++i) {
            names.push_back(PlayerSettings::Strings::Get("language." + languages[i]));
            // If no entry matches, the index stays 0, the first language.
            if (languages[i] == PlayerSettings::Language()) index = static_cast<int>(i);
        }
    } else {
        for (const char* option : view.row->options) names.push_back(PlayerSettings::Strings::Get(option));
        // The getter returns a whole number as a float, so the cast loses nothing.
        index = static_cast<int>(view.row->read());
    }
    // The options go in before the index, so the index refers to the new list.
    choice->SetOptions(std::move(names));
    choice->SetIndex(index, false);
}

void SettingsScreen::ShowValue(const RowView& view) {
    Engine::Text* text = view.value.Get();
    if (text == nullptr) return;
    // A view has a slider or a toggle, never both, so just one of these two lines writes the text.
    if (const Engine::Slider* slider = view.slider.Get()) text->text = FormatValue(*view.row, slider->Value());
    if (const Engine::Toggle* toggle = view.toggle.Get())
        text->text = PlayerSettings::Strings::Get(toggle->IsOn() ? "settings.on" : "settings.off");
}

void SettingsScreen::OnLanguageChanged() {
    for (RowView& view : views) {
        // Sliders need this too: camera shake at 0 shows a word instead of a number.
        ShowValue(view);
        ShowOptions(view);
    }
}

// Switches every page on or off, not just the old and the new one, so it also sets the right state
// on the first call, when all pages are still as built.
void SettingsScreen::ShowPage(Page shown) {
    page = shown;
    for (int i = 0; i < SettingsRows::PAGE_COUNT; ++i) {
        bool on = i == static_cast<int>(shown);
        if (Engine::SceneObject* pageObject = pages[i].Get()) pageObject->SetActive(on);
        if (Engine::SceneObject* tab = tabs[i].Get())
            if (auto* image = tab->GetComponent<Engine::Image>()) image->color = on ? ACCENT : FILL;
    }
}

void SettingsScreen::Layout(bool force) {
    Engine::RectTransform* rect = Owner().GetComponent<Engine::RectTransform>();
    Engine::RectTransform* panelRect = panel.Get();
    // Returns before the size is remembered, so the next frame tries again.
    if (rect == nullptr || panelRect == nullptr) return;
    Vector2 size = rect->Rect().size;
    // Exact comparison is fine here, because the remembered values are plain copies of an earlier
    // size.
    if (!force && size.x == laidOutWidth && size.y == laidOutHeight) return;
    laidOutWidth = size.x;
    laidOutHeight = size.y;
    // The panel keeps MARGIN free on each side up to its maximum: 1280 x 720 gives 1220 x 660,
    // while 1920 x 1200 gives 1500 x 1000. The tabs and pages are anchored to the panel and follow
    // it.
    panelRect->SetSizeDelta({std::min(size.x - 2.0f * MARGIN, MAX_WIDTH), std::min(size.y - 2.0f * MARGIN, MAX_HEIGHT)});
}

void SettingsScreen::OpenRebinding() {
    Engine::Canvas* canvas = RootCanvas(GetTransform());
    // This local `panel` hides the member of the same name, which is the settings panel itself.
    Engine::SceneObject* panel = canvas != nullptr ? OpenOver(*canvas, REBINDING_TEMPLATE) : nullptr;
    // A template that brings its own FocusScope keeps it as it is.
    if (panel == nullptr || panel->GetComponent<Engine::FocusScope>() != nullptr) return;
    // A panel made without a scope of its own: keys and the gamepad work inside it and not on this
    // screen behind it, and "back" closes it by its "closeBtn".
    auto* scope = panel->AddComponent<Engine::FocusScope>();
    // Searches the whole hierarchy, as the button may be nested; the result is null when the panel
    // has none.
    scope->backButton = FindBelow(*panel, "closeBtn");
}

void SettingsScreen::Close() {
    // A second click or "back" after the first must not save and destroy again.
    if (closing) return;
    closing = true;
    // The screen closes even if saving fails; the new values then still apply in the running game
    // but are not in the file.
    if (PlayerSettings::SaveSettings()) Engine::Log::Info("Settings saved");
    // Comes last, since it destroys the object this component belongs to; no member may be used
    // after it.
    if (Engine::World* world = Engine::World::Current()) world->Destroy(&Owner());
}
