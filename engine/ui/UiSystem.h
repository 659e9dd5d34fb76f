#pragma once
// The UI's part of the frame loop.
//   OnInput  lays out every canvas, then routes pointer presses to the top-most graphic that catches
//            them (raycast target, inside canvas groups that block raycasts) and on to the nearest
//            object above it with a button, joystick or other click target. Every such component of
//            that object follows the press; a click (press and release over that object) reaches
//            all its click targets, none while its Button does not react. While the UI holds the
//            primary pointer's press, Input::PointerTakenByUI() is true, so the world does not also
//            act on it (a press on a button or the joystick never fires the weapon). Touches that
//            do not begin on the UI drive the primary pointer (position and button 0), one at a
//            time, so one thumb can steer the joystick while the other aims and fires. Joysticks
//            then read their values, and the focus navigation (FocusNavigator.h) takes its keys.
//   Render   draws the canvases as overlays of the render system, when there is one.

#include <string>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/PointerHandler.h"

namespace Engine {

class FocusScope;
class Graphic;
class InputScript;
class Joystick;
class SceneObject;

class UiSystem : public EngineSystem, public OverlayDrawer {
public:
    // Draws through `render` when given: a render system of the same runtime, which lives and ends
    // with this system (neither draws once the runtime is being torn down).
    explicit UiSystem(RenderSystem* render = nullptr);

    void OnInput() override;
    void DrawOverlay(RenderQueue& queue, const CameraView& screen) override;

    // The top-most graphic catching presses at a screen point, with its canvas; null when none. For
    // the mouse, graphics of touch-only handlers (PointerHandler::FollowsMouse) do not count.
    Graphic* Raycast(Vector2 screen, Canvas** canvas = nullptr, bool mouse = false);
    // The screen centre of the named active UI object's rectangle (objects with a click target first).
    bool LocateClickTarget(const std::string& objectName, Vector2& screenPoint);
    // Lets an input script's "click" events find UI objects by name.
    void ConnectInputScript(InputScript& script);
    // The pointer-free navigation.
    FocusNavigator& Focus() { return focus; }

private:
    struct Element {
        Graphic* graphic;
        Canvas* canvas;
        float alpha;
        bool blocksRaycasts;
    };
    struct Press {
        long pointer;
        Ref<SceneObject> target;  // the object of the handlers and click targets pressed; null: none
        Ref<Canvas> canvas;
        bool onUi;           // began on a graphic that catches presses
        bool drivesPointer;  // a touch standing in for the primary pointer
    };

    void Collect();
    void CollectObject(SceneObject& object, Canvas& canvas, float alpha, bool blocks, FocusScope* scope);
    SceneObject* TargetAt(Vector2 screen, Canvas** canvas, bool& onUi, bool mouse);
    void Begin(long pointer, Vector2 screen);
    void Move(Press& press, Vector2 screen);
    void End(Press& press, Vector2 screen);
    Press* FindPress(long pointer);
    void RouteMouse();
    void RouteTouches();
    void UpdateHover();
    UiPointer PointerFor(const Press& press, Vector2 screen) const;

    std::vector<Canvas*> canvases;
    std::vector<Element> elements;
    std::vector<Joystick*> joysticks;
    std::vector<Press> presses;
    Ref<SceneObject> hovered;
    FocusNavigator focus;
};

}  // namespace Engine
