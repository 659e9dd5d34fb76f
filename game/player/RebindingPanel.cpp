/*
 * Builds and runs the controls screen, with one generated row per action beside the texts and
 * buttons the template supplies. The optional value waiting is the central state: empty while
 * browsing, set while the next press belongs to that action. Select fills it, OnUpdate polls for
 * input through TakeKey and TakePad, and Finish, Cancel or ResetToDefaults empties it. Each of
 * these ends in Refresh, which rewrites the texts and colours from the bindings and waiting, so
 * the widgets never need updating one by one.
 */
#include "game/player/RebindingPanel.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Settings.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/kit/Button_UI.h"
#include "game/settings/GameSettings.h"
#include "game/settings/Strings.h"

using Engine::Input;
using Engine::KeyCode;
using PlayerSettings::Action;
using PlayerSettings::Bindings;
using PlayerSettings::Strings;

namespace {

constexpr float ROW_GAP = 6.0f;
constexpr float ROW_FONT = 28.0f;
// Columns as shares of the row: the action's name, its key, its gamepad control.
constexpr float KEY_COLUMN = 0.42f;
constexpr float PAD_COLUMN = 0.64f;
const Engine::Color ROW_COLOR = Engine::Color::FromBytes(0x22, 0x2A, 0x36);
const Engine::Color WAITING_COLOR = Engine::Color::FromBytes(0x3F, 0x55, 0x7A);
const Engine::Color LABEL_INK = Engine::Color::FromBytes(0xFF, 0xFF, 0xFF);
const Engine::Color BINDING_INK = Engine::Color::FromBytes(0xFF, 0xD1, 0x66);

Engine::Text* AddText(Engine::Transform& parent, const char* name, float fromX, float toX, Engine::Color ink) {
    Engine::SceneObject* o = Engine::SceneObject::Create(name, &parent);
    auto* rect = o->AddComponent<Engine::RectTransform>();
    rect->SetAnchorMin({fromX, 0.0f});
    rect->SetAnchorMax({toX, 1.0f});
    rect->SetAnchoredPosition({0.0f, 0.0f});
    // The anchors already span the column, so this is relative: 24 units less than the column's
    // share. In a row 1400 wide the key column, 0.42 to 0.64, has 308 units and its text box 284.
    rect->SetSizeDelta({-24.0f, 0.0f});
    auto* text = o->AddComponent<Engine::Text>();
    text->fontSize = ROW_FONT;
    text->alignment = Engine::TextAnchor::MiddleLeft;
    text->color = ink;
    // Keeps the text from catching the pointer, so clicks reach the row behind it.
    text->raycastTarget = false;
    return text;
}

// Keys whose SDL name is a word of the player's language.
std::string KeyText(KeyCode key) {
    switch (key) {
        case KeyCode::None: return Strings::Get("rebind.none");
        case KeyCode::Space: return Strings::Get("rebind.key.space");
        case KeyCode::Tab: return Strings::Get("rebind.key.tab");
        case KeyCode::Return: return Strings::Get("rebind.key.return");
        case KeyCode::Backspace: return Strings::Get("rebind.key.backspace");
        case KeyCode::Delete: return Strings::Get("rebind.key.delete");
        case KeyCode::LeftShift: return Strings::Get("rebind.key.leftShift");
        case KeyCode::RightShift: return Strings::Get("rebind.key.rightShift");
        case KeyCode::LeftControl: return Strings::Get("rebind.key.leftControl");
        case KeyCode::RightControl: return Strings::Get("rebind.key.rightControl");
        case KeyCode::LeftAlt: return Strings::Get("rebind.key.leftAlt");
        case KeyCode::RightAlt: return Strings::Get("rebind.key.rightAlt");
        case KeyCode::Up: return Strings::Get("rebind.key.up");
        case KeyCode::Down: return Strings::Get("rebind.key.down");
        case KeyCode::Left: return Strings::Get("rebind.key.left");
        case KeyCode::Right: return Strings::Get("rebind.key.right");
        default: return Engine::KeyName(key);
    }
}

// An empty name means that nothing is bound. Otherwise the control name is part of the string key,
// so "a" looks up "pad.a".
std::string PadText(const std::string& control) {
    return control.empty() ? Strings::Get("rebind.none") : Strings::Get("pad." + control);
}

// Bindings::Name also names the row objects and appears in the log, so changing a name changes the
// string key needed here.
std::string ActionText(Action action) { return Strings::Get(std::string("rebind.action.") + Bindings::Name(action)); }

// A path that is not found, or has no Text, is skipped, so a template may leave out any of these
// labels.
void Label(Engine::Transform& root, const char* path, const std::string& text) {
    if (Engine::Transform* t = root.Find(path))
        if (auto* label = t->Owner().GetComponent<Engine::Text>()) label->text = text;
}

}  // namespace

RebindingPanel* RebindingPanel::Open(Engine::Transform* parent) {
    std::string error;
    Engine::TemplateRef panel = Engine::ObjectTemplate::Load(TEMPLATE, &error);
    if (!panel) {
        Engine::Log::Error("RebindingPanel: " + error);
        return nullptr;
    }
    Engine::SceneObject* object = panel->Instantiate({}, parent);
    RebindingPanel* component = object != nullptr ? object->GetComponent<RebindingPanel>() : nullptr;
    // An object without the component would have nothing to run or close it, so it is destroyed
    // rather than left in the scene.
    if (object != nullptr && component == nullptr) {
        Engine::Log::Error("RebindingPanel: the template '" + std::string(TEMPLATE) +
                           "' has no RebindingPanel component");
        Engine::World::Current()->Destroy(object);
    }
    return component;
}

void RebindingPanel::OnCreate() {
    Engine::Transform* area = GetTransform().Find("Rows");
    rowsArea = area != nullptr ? area->Owner().GetComponent<Engine::RectTransform>() : nullptr;
    // Setup stops here: no button is wired and no subscription made. The later calls cope, since
    // Layout returns early without a rows area and Refresh finds no rows.
    if (rowsArea == nullptr) {
        Engine::Log::Error("RebindingPanel on '" + Owner().Path() + "' needs a child 'Rows' with a RectTransform");
        return;
    }
    if (Engine::Transform* h = GetTransform().Find("Hint")) hint = h->Owner().GetComponent<Engine::Text>();
    BuildRows();
    if (auto* reset = Quillfen::Utils::Button_UI::FindChild(GetTransform(), "resetBtn"))
        reset->ClickFunc = [this] { ResetToDefaults(); };
    if (auto* close = Quillfen::Utils::Button_UI::FindChild(GetTransform(), "closeBtn"))
        close->ClickFunc = [this] { Close(); };
    // Bindings changed elsewhere, or the language: the rows follow.
    settingsSubscription =
        Engine::Settings::Changed().Subscribe([this](const void*, const Engine::SettingChange&) { Refresh(); });
    // The row texts are created without content, so this first call has to come after BuildRows.
    Refresh();
    Layout();
}

void RebindingPanel::OnDestroy() {
    // The handler captures this and must not outlive the panel. Zero means there is no
    // subscription, as after the early return in OnCreate.
    if (settingsSubscription != 0) Engine::Settings::Changed().Unsubscribe(settingsSubscription);
    settingsSubscription = 0;
}

void RebindingPanel::BuildRows() {
    const float count = static_cast<float>(PlayerSettings::ACTION_COUNT);
    for (int i = 0; i < PlayerSettings::ACTION_COUNT; ++i) {
        auto action = static_cast<Action>(i);
        Engine::SceneObject* o =
            Engine::SceneObject::Create(std::string(Bindings::Name(action)) + "Row", &rowsArea->GetTransform());
        auto* rect = o->AddComponent<Engine::RectTransform>();
        // Row i takes the i-th share of the area from the top, so the rows fit any screen height.
        rect->SetAnchorMin({0.0f, 1.0f - static_cast<float>(i + 1) / count});
        // Anchors count from the bottom, hence the subtraction from 1. With five actions, row 0
        // would span 0.8 to 1.0 and row 1 0.6 to 0.8.
        rect->SetAnchorMax({1.0f, 1.0f - static_cast<float>(i) / count});
        rect->SetAnchoredPosition({0.0f, 0.0f});
        rect->SetSizeDelta({0.0f, -ROW_GAP});
        auto* image = o->AddComponent<Engine::Image>();
        image->color = ROW_COLOR;
        auto* button = o->AddComponent<Engine::Button>();
        button->targetGraphic = image;
        button->highlightedColor = Engine::Color::FromBytes(0xD0, 0xD8, 0xFF);
        // The engine's button gets the graphic and highlight colour, while this component carries
        // the click. The action is captured by value because the loop variable is gone by then.
        auto* kit = o->AddComponent<Quillfen::Utils::Button_UI>();
        kit->ClickFunc = [this, action] { Select(action); };
        Row row;
        row.background = image;
        row.label = AddText(o->GetTransform(), "label", 0.0f, KEY_COLUMN, LABEL_INK);
        row.key = AddText(o->GetTransform(), "key", KEY_COLUMN, PAD_COLUMN, BINDING_INK);
        row.pad = AddText(o->GetTransform(), "pad", PAD_COLUMN, 1.0f, BINDING_INK);
        // Row i must belong to the action with value i, because Refresh casts the index back to an
        // action.
        rows.push_back(row);
    }
}

void RebindingPanel::Refresh() {
    Engine::Transform& root = GetTransform();
    Label(root, "Title", Strings::Get("rebind.title"));
    Label(root, "Header/action", Strings::Get("rebind.column.action"));
    Label(root, "Header/key", Strings::Get("rebind.column.key"));
    Label(root, "Header/pad", Strings::Get("rebind.column.pad"));
    Label(root, "resetBtn/text", Strings::Get("rebind.reset"));
    Label(root, "closeBtn/text", Strings::Get("rebind.back"));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        auto action = static_cast<Action>(i);
        // An empty optional equals no action, so without a wait every row shows its binding in the
        // plain colour.
        bool isWaiting = waiting == action;
        rows[i].label->text = ActionText(action);
        rows[i].key->text = isWaiting ? Strings::Get("rebind.waiting") : KeyText(Bindings::Key(action));
        // Both columns show the waiting text, as either a key or a gamepad control can end the
        // wait.
        rows[i].pad->text = isWaiting ? Strings::Get("rebind.waiting") : PadText(Bindings::Pad(action));
        rows[i].background->color = isWaiting ? WAITING_COLOR : ROW_COLOR;
    }
    if (hint == nullptr) return;
    if (waiting) {
        hint->text = Strings::Get("rebind.listening");
        // The placeholder, 8 characters long, lets each language put the action's name where its
        // sentence needs it. A text without it is shown unchanged.
        std::string::size_type at = hint->text.find("{action}");
        if (at != std::string::npos) hint->text.replace(at, 8, ActionText(*waiting));
    } else {
        // The gamepad count is read at each Refresh, not each frame.
        hint->text = Strings::Get(Input::GamepadCount() > 0 ? "rebind.hint" : "rebind.hintNoGamepad");
    }
}

void RebindingPanel::Layout() {
    auto* root = Owner().GetComponent<Engine::RectTransform>();
    if (root == nullptr || rowsArea == nullptr) return;
    float width = root->Rect().size.x;
    // At a width of 1920 the margin is (1920 - 1400) / 2 = 260 on each side; at 1280 the formula
    // gives -60, so the minimum of 40 applies. The size delta is minus both margins, which leaves
    // 1400 and 1200 units if the area stretches across the root.
    float margin = std::max(40.0f, (width - MAX_WIDTH) * 0.5f);
    Engine::Vector2 size = rowsArea->SizeDelta();
    // Layout runs every frame, so the size is written only when it differs. The exact comparison
    // works because the same width gives the same product again.
    if (size.x != -2.0f * margin) rowsArea->SetSizeDelta({-2.0f * margin, size.y});
    // The header gets the same margins as the rows, so that its columns can line up with theirs.
    if (Engine::Transform* header = GetTransform().Find("Header"))
        if (auto* rect = header->Owner().GetComponent<Engine::RectTransform>();
            rect != nullptr && rect->SizeDelta().x != -2.0f * margin)
            rect->SetSizeDelta({-2.0f * margin, rect->SizeDelta().y});
}

void RebindingPanel::Select(Action action) {
    if (action == Action::Count) return;
    // Selecting another row during a wait simply moves the wait there.
    waiting = action;
    // The press that selected the row (a confirm button, Return) is not the new binding.
    selectedFrame = Engine::Time::FrameCount();
    CaptureKeys(true);
    Refresh();
}

void RebindingPanel::Cancel() {
    // No binding has been touched at this point, so there is nothing to restore or save.
    waiting.reset();
    CaptureKeys(false);
    Refresh();
}

void RebindingPanel::Finish() {
    // Runs after the binding is made, since TakeKey and TakePad still read waiting. It is cleared
    // before the save so that a Refresh set off by a settings change already shows the finished
    // row.
    waiting.reset();
    CaptureKeys(false);
    PlayerSettings::SaveSettings();
    Refresh();
}

void RebindingPanel::CaptureKeys(bool on) {
    if (auto* scope = Owner().GetComponent<Engine::FocusScope>()) scope->capturing = on;
}

void RebindingPanel::ResetToDefaults() {
    // Drops a wait in progress too, or the next press would overwrite one of the restored
    // defaults.
    waiting.reset();
    CaptureKeys(false);
    Bindings::ResetToDefaults();
    Engine::Log::Info("Controls reset to their defaults");
    PlayerSettings::SaveSettings();
    Refresh();
}

void RebindingPanel::Close() {
    // Listeners are told first, while the panel still exists.
    OnClosed.Raise(this);
    Engine::World::Current()->Destroy(&Owner());
}

// Needs waiting to be set, which OnUpdate checks. When several keys go down in one frame the
// lowest code wins.
bool RebindingPanel::TakeKey() {
    for (int k = 1; k < static_cast<int>(KeyCode::Count); ++k) {
        auto key = static_cast<KeyCode>(k);
        // A key that may not be bound is passed over, and the wait goes on.
        if (!Input::GetKeyDown(key) || !Bindings::CanBindKey(key)) continue;
        Bindings::BindKey(*waiting, key);
        Engine::Log::Info(std::string("Bound the key ") + Engine::KeyName(key) + " to " + Bindings::Name(*waiting));
        return true;
    }
    return false;
}

// Like TakeKey, but the list of pad controls itself decides what can be bound, and the earliest
// pressed one in it wins.
bool RebindingPanel::TakePad() {
    for (int c = 0; c < Bindings::PadControlCount(); ++c) {
        const char* control = Bindings::PadControl(c);
        if (!Input::GetGamepadButtonDown(control)) continue;
        Bindings::BindPad(*waiting, control);
        Engine::Log::Info(std::string("Bound the gamepad control ") + control + " to " + Bindings::Name(*waiting));
        return true;
    }
    return false;
}

void RebindingPanel::OnUpdate() {
    Layout();
    if (!waiting || Engine::Time::FrameCount() == selectedFrame) return;
    // Tested before the bindings are taken, so neither of these two can be captured as a new
    // binding.
    if (Input::GetKeyDown(KeyCode::Escape) || Input::GetGamepadButtonDown("back")) {
        Cancel();
        return;
    }
    // A key takes precedence over a gamepad control pressed in the same frame, so one wait makes
    // one binding. With neither, the wait continues.
    if (TakeKey() || TakePad()) Finish();
}
