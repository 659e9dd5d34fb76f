#pragma once
// Rectangles that follow the screen's shape (each needs a RectTransform on its object):
//   AspectCover      covers its parent while keeping `aspectRatio` (width / height; 0 takes it from
//                    the object's Image sprite): centred, the overflow cropped by the screen's edges
//   PortraitLayout   a second set of rectangle values used while the canvas is taller than wide; the
//                    values it replaces come back when the canvas turns wide again

#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/ui/LayoutController.h"

namespace Engine {

class AspectCover : public Component, public LayoutController {
    ROLLFIRE_COMPONENT(AspectCover)
public:
    float aspectRatio = 0.0f;

    // The size that covers `area` at this aspect ratio (the area itself for a ratio of 0 or less).
    static Vector2 CoverSize(Vector2 area, float aspectRatio);
    void ControlLayout(const Canvas& canvas) override;
};

class PortraitLayout : public Component, public LayoutController {
    ROLLFIRE_COMPONENT(PortraitLayout)
public:
    // The rectangle while the canvas is portrait. Values the data leaves out (not a number) keep the
    // object's own, taken when it is created.
    Vector2 anchorMin = Unset();
    Vector2 anchorMax = Unset();
    Vector2 pivot = Unset();
    Vector2 anchoredPosition = Unset();
    Vector2 sizeDelta = Unset();
    float scale = Unset().x;

    bool IsPortrait() const { return state == State::Portrait; }
    void ControlLayout(const Canvas& canvas) override;
    void OnCreate() override;

private:
    enum class State { Unknown, Landscape, Portrait };
    struct Values {
        Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        float scale = 1.0f;
    };

    static Vector2 Unset();
    Values Current() const;
    void Apply(const Values& values);

    Values portrait;
    Values landscape;
    State state = State::Unknown;
};

}  // namespace Engine
