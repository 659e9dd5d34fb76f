#pragma once
// Pointer-free navigation of the UI, run by the UI system after the pointer routing.
//   move    arrow keys, the d-pad or the left stick (held: repeats after 0.45 s, then every 0.12 s):
//           left and right first go to the focused slider, switch or choice; otherwise the focus goes
//           to the nearest focusable in that direction. Tab and Shift+Tab go forward and back in
//           hierarchy order, wrapping around.
//   submit  Enter, Space or the gamepad's south button ("a") clicks the focused object
//   back    Escape or the east button ("b") clicks the top scope's back button
// Submit and back act when the key or button is let go (pressed while the same scope was on top), so
// the press that resumes a paused level or closes a screen is not also a fresh press for the game.
// The focus is drawn (an outline, and buttons show as highlighted) from the first navigation input
// until a pointer or touch is pressed; the first move only shows it where it is. Only the scope drawn
// on top (FocusScope.h) takes part.

#include <vector>

#include "engine/core/Vector2.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusScope.h"

namespace Engine {

class RenderQueue;

class FocusNavigator {
public:
    static constexpr float REPEAT_DELAY = 0.45f;
    static constexpr float REPEAT_INTERVAL = 0.12f;
    static constexpr float STICK_THRESHOLD = 0.5f;

    // Collection, in drawing order, before Update and Draw.
    void BeginCollect();
    void AddScope(FocusScope& scope);
    void AddFocusable(SceneObject& object, Canvas& canvas, FocusScope* scope);

    // One frame: `pointerPressed` when a pointer or touch went down this frame.
    void Update(float unscaledDeltaTime, bool pointerPressed);
    void Draw(RenderQueue& queue) const;

    SceneObject* Focused() const { return focused.Get(); }
    FocusScope* TopScope() const { return top.Get(); }
    bool Visible() const { return visible; }
    // Focuses an object of the top scope (ignored for any other).
    void SetFocus(SceneObject& object);

private:
    struct Candidate {
        Ref<SceneObject> object;
        Ref<Canvas> canvas;
        FocusScope* scope;  // the innermost scope around it (compared, never read)
    };
    struct Memory {
        Ref<FocusScope> scope;
        Ref<SceneObject> focused;
    };

    const Candidate* Find(const SceneObject* object) const;
    SceneObject* DefaultFocus() const;
    // False when the candidate is gone or going.
    bool ScreenCenter(const Candidate& c, Vector2& center) const;
    void Move(Vector2 direction);
    void Cycle(int step);
    void Submit();
    void Back();
    void Remember();
    void ShowFocus();
    int HeldDirection(Vector2& direction) const;

    std::vector<FocusScope*> scopes;
    std::vector<Candidate> collected;   // every focusable this frame, in hierarchy order
    std::vector<Candidate> candidates;  // those of the top scope
    std::vector<Memory> memory;
    Ref<FocusScope> top;
    Ref<SceneObject> focused;
    Ref<SceneObject> shown;  // the object told it shows the focus
    bool visible = false;
    bool submitArmed = false;  // submit or back went down in this scope and acts when let go
    bool backArmed = false;
    int heldDirection = -1;  // 0 up, 1 down, 2 left, 3 right; −1 none
    float repeatTimer = 0.0f;
};

}  // namespace Engine
