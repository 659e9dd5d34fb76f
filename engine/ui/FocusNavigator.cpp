/*
 * Moves a keyboard and gamepad focus among the focusable objects of the topmost scope and draws an
 * outline around the focused one. Each pass starts with BeginCollect, then AddScope and
 * AddFocusable fill the lists, and Update picks the top scope, filters the candidates, repairs the
 * focus and reads the input. Move, Cycle, Submit and Back act on that focus, ShowFocus tells the
 * objects about changes, and Draw adds the outline. The focus can exist while hidden: `visible`
 * controls only whether it is shown.
 */
#include "engine/ui/FocusNavigator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Color.h"
#include "engine/input/Input.h"
#include "engine/render/Material.h"
#include "engine/render/RenderQueue.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Focusable.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTargets.h"

namespace Engine {
namespace {

const Color OUTLINE = Color::FromBytes(0xFF, 0xD1, 0x66);
constexpr float OUTLINE_WIDTH = 5.0f;   // canvas units
constexpr float OUTLINE_OFFSET = 6.0f;  // outside the rectangle

// Up, down, left, right: the same order as `held` in HeldDirection, which indexes this table.
const Vector2 DIRECTIONS[] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};

// False when the object has no rectangle any more (being destroyed).
bool ScreenBox(const SceneObject& object, const Canvas& canvas, Vector2& min, Vector2& max) {
    const RectTransform* rect = object.GetComponent<RectTransform>();
    if (rect == nullptr) return false;
    Vector2 corners[4];
    rect->WorldCorners(corners);
    // Starts from a real corner and grows over all four, so a rotated rectangle still gets an
    // upright box that encloses it.
    min = max = canvas.WorldToScreen(corners[0]);
    for (const Vector2& corner : corners) {
        Vector2 p = canvas.WorldToScreen(corner);
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    return true;
}

void AddBox(RenderQueue& queue, int sortingOrder, Vector2 min, Vector2 max) {
    Vertex v[4];
    const Vector2 corners[4] = {min, {max.x, min.y}, max, {min.x, max.y}};
    for (int i = 0; i < 4; ++i) {
        v[i].x = corners[i].x;
        v[i].y = corners[i].y;
        v[i].u = 0.0f;
        v[i].v = 0.0f;
        v[i].SetColor(OUTLINE);
    }
    queue.AddQuad(*Material::DefaultSprite(), nullptr, sortingOrder, v);
}

}  // namespace

// Clears only the collected lists; `candidates` from the last Update stays valid for Find until
// the next one.
void FocusNavigator::BeginCollect() {
    scopes.clear();
    collected.clear();
}

void FocusNavigator::AddScope(FocusScope& scope) { scopes.push_back(&scope); }

// Objects outside any scope cannot take the focus, and those without a rectangle have no position
// to navigate by.
void FocusNavigator::AddFocusable(SceneObject& object, Canvas& canvas, FocusScope* scope) {
    if (scope != nullptr && object.GetComponent<RectTransform>() != nullptr) collected.push_back({&object, &canvas, scope});
}

// Returns a pointer into `candidates`, which holds only until Update rebuilds that list. An object
// already marked for destruction counts as gone.
const FocusNavigator::Candidate* FocusNavigator::Find(const SceneObject* object) const {
    if (object == nullptr) return nullptr;
    for (const Candidate& c : candidates)
        if (c.object.Get() == object && c.canvas && !object->IsDestroyRequested()) return &c;
    return nullptr;
}

// Tries the object last focused in this scope, then the scope's `firstSelected`, then the first
// candidate collected. The first two must still be candidates, so a button that has been hidden
// since is passed over.
SceneObject* FocusNavigator::DefaultFocus() const {
    FocusScope* scope = top.Get();
    if (scope == nullptr) return nullptr;
    for (const Memory& m : memory)
        if (m.scope.Get() == scope && Find(m.focused.Get()) != nullptr) return m.focused.Get();
    if (Find(scope->firstSelected.Get()) != nullptr) return scope->firstSelected.Get();
    return candidates.empty() ? nullptr : candidates.front().object.Get();
}

// Works only for an object among the candidates of the last Update; others are ignored. It leaves
// `visible` as it is, so a hidden focus stays hidden.
void FocusNavigator::SetFocus(SceneObject& object) {
    if (Find(&object) == nullptr) return;
    focused = &object;
    Remember();
    ShowFocus();
}

// Keeps one entry per living scope, so that returning to a scope, say after a dialog above it
// closes, restores its focus.
void FocusNavigator::Remember() {
    std::erase_if(memory, [](const Memory& m) { return !m.scope; });
    FocusScope* scope = top.Get();
    if (scope == nullptr) return;
    for (Memory& m : memory) {
        if (m.scope.Get() == scope) {
            m.focused = focused;
            return;
        }
    }
    memory.push_back({scope, focused});
}

bool FocusNavigator::ScreenCenter(const Candidate& c, Vector2& center) const {
    Vector2 min, max;
    if (!c.object || !c.canvas || c.object->IsDestroyRequested() || !ScreenBox(*c.object, *c.canvas, min, max)) return false;
    center = (min + max) * 0.5f;
    return true;
}

// Gives the index of the held direction or -1, in which case `direction` is left untouched. When
// several are held, the earliest in the table wins, so up with right reads as up.
int FocusNavigator::HeldDirection(Vector2& direction) const {
    const bool held[4] = {
        Input::GetKey(KeyCode::Up) || Input::GetGamepadButton("dpup") || Input::GetGamepadAxis("lefty") > STICK_THRESHOLD,
        Input::GetKey(KeyCode::Down) || Input::GetGamepadButton("dpdown") ||
            Input::GetGamepadAxis("lefty") < -STICK_THRESHOLD,
        Input::GetKey(KeyCode::Left) || Input::GetGamepadButton("dpleft") ||
            Input::GetGamepadAxis("leftx") < -STICK_THRESHOLD,
        Input::GetKey(KeyCode::Right) || Input::GetGamepadButton("dpright") ||
            Input::GetGamepadAxis("leftx") > STICK_THRESHOLD,
    };
    for (int i = 0; i < 4; ++i) {
        if (held[i]) {
            direction = DIRECTIONS[i];
            return i;
        }
    }
    return -1;
}

void FocusNavigator::Update(float unscaledDeltaTime, bool pointerPressed) {
    // The scope added last is the top one, and the order of the AddScope calls therefore decides
    // which scope gets the input.
    FocusScope* newTop = scopes.empty() ? nullptr : scopes.back();
    candidates.clear();
    for (const Candidate& c : collected)
        if (c.scope == newTop) candidates.push_back(c);
    if (newTop != top.Get()) {
        top = newTop;
        focused = nullptr;
        submitArmed = backArmed = false;  // a press begun elsewhere is not this scope's
    }
    // Must follow the change of `top`, since DefaultFocus looks in the new scope. It also replaces
    // a focus whose object has disappeared from the candidates.
    if (Find(focused.Get()) == nullptr) focused = DefaultFocus();
    Remember();
    // A pointer press hides the focus but does not drop it. This runs before the keys are read, so
    // a key pressed in the same frame shows it again.
    if (pointerPressed) visible = false;

    if (newTop != nullptr && newTop->capturing) {
        heldDirection = -1;  // a direction held meanwhile counts as new afterwards
        submitArmed = backArmed = false;
    } else if (newTop != nullptr) {
        Vector2 direction;
        int held = HeldDirection(direction);
        bool step = false;
        // A new direction steps at once and starts the longer delay; letting go also lands here
        // but makes no step. While the direction stays held, the branch below steps each time the
        // timer runs out.
        if (held != heldDirection) {
            step = held >= 0;
            repeatTimer = REPEAT_DELAY;
        } else if (held >= 0) {
            // Uses unscaled time, so the repeat keeps its pace when game time is slowed or
            // stopped.
            repeatTimer -= unscaledDeltaTime;
            if (repeatTimer <= 0.0f) {
                step = true;
                repeatTimer = REPEAT_INTERVAL;
            }
        }
        heldDirection = held;
        if (step) {
            // While the focus is hidden, the first step only reveals it, so the player sees where
            // it is before it moves. Tab below does the same.
            if (visible) Move(direction);
            visible = true;
        }
        if (Input::GetKeyDown(KeyCode::Tab)) {
            bool back = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
            if (visible) Cycle(back ? -1 : 1);
            visible = true;
        }
        // Pressed when let go, so that the press that resumes a paused level never reaches the game
        // as a fresh key (Space and "a" also roll).
        if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Space) || Input::GetGamepadButtonDown("a")) {
            submitArmed = true;
            visible = true;
        }
        if (Input::GetKeyDown(KeyCode::Escape) || Input::GetGamepadButtonDown("b")) backArmed = true;
        // Fires once every submit key is up: with Return and Space both held, letting go of one
        // does nothing yet.
        if (submitArmed && !Input::GetKey(KeyCode::Return) && !Input::GetKey(KeyCode::Space) && !Input::GetGamepadButton("a")) {
            submitArmed = false;
            Submit();
        }
        if (backArmed && !Input::GetKey(KeyCode::Escape) && !Input::GetGamepadButton("b")) {
            backArmed = false;
            Back();
        }
    }
    ShowFocus();
}

// Moves the focus to the best candidate in the given direction, or leaves it where it is when none
// lies ahead.
void FocusNavigator::Move(Vector2 direction) {
    SceneObject* current = focused.Get();
    const Candidate* from = Find(current);
    if (from == nullptr) return;
    // Sideways steps are offered to the focused object first, so that a Choice can change its
    // option; the focus moves only if no focusable there takes the step.
    if (direction.x != 0.0f) {
        bool taken = false;
        UiTargets::ForEach<Focusable>(current, [&](Focusable& f) {
            if (!taken && f.CanFocus()) taken = f.OnAdjust(direction.x > 0.0f ? 1 : -1);
        });
        if (taken) return;
    }
    // The nearest candidate ahead, preferring those in line: distance ahead plus twice the distance
    // across.
    Vector2 origin;
    if (!ScreenCenter(*from, origin)) return;
    const Candidate* best = nullptr;
    float bestScore = 0.0f;
    for (const Candidate& c : candidates) {
        Vector2 center;
        if (c.object.Get() == current || !ScreenCenter(c, center)) continue;
        Vector2 d = center - origin;
        // With a unit direction, the dot product is the distance ahead and the cross product the
        // distance across. Going right, a candidate 100 ahead and 10 across scores 120 and beats
        // one 60 ahead and 50 across, which scores 160.
        float ahead = d.x * direction.x + d.y * direction.y;
        // Drops whatever lies behind or level with the origin, with one pixel of slack for
        // rounding.
        if (ahead <= 1.0f) continue;
        float across = std::fabs(d.x * direction.y - d.y * direction.x);
        float score = ahead + 2.0f * across;
        if (best == nullptr || score < bestScore) {
            best = &c;
            bestScore = score;
        }
    }
    if (best != nullptr) focused = best->object.Get();
    Remember();
}

// Follows the order of collection, not the screen layout, and wraps at both ends: with 4
// candidates, a step of -1 from 0 gives 3. A focus not found in the list counts as index 0.
void FocusNavigator::Cycle(int step) {
    if (candidates.empty()) return;
    int count = static_cast<int>(candidates.size());
    int at = 0;
    for (int i = 0; i < count; ++i)
        if (candidates[static_cast<std::size_t>(i)].object.Get() == focused.Get()) at = i;
    focused = candidates[static_cast<std::size_t>(((at + step) % count + count) % count)].object.Get();
    Remember();
}

// Runs both routes: the click reaches the object's click targets, and OnSubmit its focusables that
// can still take the focus after the click.
void FocusNavigator::Submit() {
    SceneObject* object = focused.Get();
    if (object == nullptr) return;
    UiTargets::Click(*object);
    UiTargets::ForEach<Focusable>(object, [](Focusable& f) {
        if (f.CanFocus()) f.OnSubmit();
    });
}

// The back button is clicked only while it is active, but `onBack` is raised either way, so a
// scope can handle back without a button.
void FocusNavigator::Back() {
    FocusScope* scope = top.Get();
    if (scope == nullptr) return;
    if (SceneObject* button = scope->backButton.Get(); button != nullptr && button->ActiveInHierarchy()) UiTargets::Click(*button);
    scope->onBack.Raise(scope);
}

// Compares with the object last told, so OnFocusChanged is sent only on a change, to the old
// object before the new one. Hiding the focus counts as losing it.
void FocusNavigator::ShowFocus() {
    SceneObject* now = visible ? focused.Get() : nullptr;
    SceneObject* before = shown.Get();
    if (now == before) return;
    UiTargets::ForEach<Focusable>(before, [](Focusable& f) { f.OnFocusChanged(false); });
    UiTargets::ForEach<Focusable>(now, [](Focusable& f) { f.OnFocusChanged(true); });
    shown = now;
}

void FocusNavigator::Draw(RenderQueue& queue) const {
    const Candidate* c = visible ? Find(focused.Get()) : nullptr;
    if (c == nullptr) return;
    Vector2 min, max;
    if (!ScreenBox(*c->object, *c->canvas, min, max)) return;
    float scale = c->canvas->ScaleFactor();
    float offset = OUTLINE_OFFSET * scale;
    float width = std::max(OUTLINE_WIDTH * scale, 2.0f);
    min = min - Vector2{offset, offset};
    max = max + Vector2{offset, offset};
    int order = c->canvas->sortingOrder;
    // The bottom and top strips reach past both sides and cover the corners, so the left and right
    // ones fit between them without overlap.
    AddBox(queue, order, {min.x - width, min.y - width}, {max.x + width, min.y});  // bottom
    AddBox(queue, order, {min.x - width, max.y}, {max.x + width, max.y + width});  // top
    AddBox(queue, order, {min.x - width, min.y}, {min.x, max.y});                  // left
    AddBox(queue, order, {max.x, min.y}, {max.x + width, max.y});                  // right
}

}  // namespace Engine
