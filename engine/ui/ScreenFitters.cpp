/*
 * Two layout controllers that rewrite the RectTransform on their own object when ControlLayout is
 * called with the canvas. AspectCover recomputes its size on each call, so it follows changes of
 * the parent or sprite but also overrides sizes and positions set by other code. PortraitLayout
 * compares the orientation with its stored state and acts when that changes, swapping between a
 * portrait set fixed in OnCreate and a landscape set captured just before the swap.
 */
#include "engine/ui/ScreenFitters.h"

#include <cmath>
#include <limits>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
namespace {

constexpr float UNSET = std::numeric_limits<float>::quiet_NaN();

// Works per component, so data may give x and leave y to the object's own value. NaN does not
// equal itself, hence isnan rather than a comparison with UNSET.
void Fill(Vector2& value, Vector2 own) {
    if (std::isnan(value.x)) value.x = own.x;
    if (std::isnan(value.y)) value.y = own.y;
}

}  // namespace

Vector2 AspectCover::CoverSize(Vector2 area, float aspectRatio) {
    // The negated test also catches a NaN ratio, and the area checks keep the division below from
    // meeting a zero height.
    if (!(aspectRatio > 0.0f) || area.x <= 0.0f || area.y <= 0.0f) return area;
    // The area is wider than the ratio, so width decides: 1600 x 600 at ratio 2 gives 1600 x 800.
    // In the other case height decides: 800 x 600 gives 1200 x 600.
    if (area.x / area.y > aspectRatio) return {area.x, area.x / aspectRatio};
    return {area.y * aspectRatio, area.y};
}

void AspectCover::ControlLayout(const Canvas& /*canvas*/) {
    RectTransform* rect = Owner().GetComponent<RectTransform>();
    if (rect == nullptr) return;
    float ratio = aspectRatio;
    // If there is no sprite with a height either, the ratio stays 0 or less and CoverSize returns
    // the parent's size.
    if (!(ratio > 0.0f)) {
        const Image* image = Owner().GetComponent<Image>();
        if (image != nullptr && image->ActiveSprite()) {
            Vector2 size = image->ActiveSprite()->Size();
            if (size.y > 0.0f) ratio = size.x / size.y;
        }
    }
    // Equal anchors make sizeDelta the plain size, which the CoverSize result relies on.
    rect->SetAnchorMin({0.5f, 0.5f});
    rect->SetAnchorMax({0.5f, 0.5f});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetAnchoredPosition(Vector2::Zero());
    rect->SetSizeDelta(CoverSize(rect->ParentRect().size, ratio));
}

Vector2 PortraitLayout::Unset() { return {UNSET, UNSET}; }

void PortraitLayout::OnCreate() {
    Values own = Current();
    Fill(anchorMin, own.anchorMin);
    Fill(anchorMax, own.anchorMax);
    Fill(pivot, own.pivot);
    Fill(anchoredPosition, own.anchoredPosition);
    Fill(sizeDelta, own.sizeDelta);
    if (std::isnan(scale)) scale = own.scale;
    // This copy is what Apply uses later, so changing the public fields after creation has no
    // effect on the portrait layout.
    portrait = {anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta, scale};
}

PortraitLayout::Values PortraitLayout::Current() const {
    Values v;
    if (const RectTransform* rect = Owner().GetComponent<RectTransform>()) {
        v.anchorMin = rect->AnchorMin();
        v.anchorMax = rect->AnchorMax();
        v.pivot = rect->Pivot();
        v.anchoredPosition = rect->AnchoredPosition();
        v.sizeDelta = rect->SizeDelta();
    }
    v.scale = GetTransform().LocalScale().x;
    return v;
}

void PortraitLayout::Apply(const Values& values) {
    RectTransform* rect = Owner().GetComponent<RectTransform>();
    if (rect == nullptr) return;
    rect->SetAnchorMin(values.anchorMin);
    rect->SetAnchorMax(values.anchorMax);
    rect->SetPivot(values.pivot);
    rect->SetAnchoredPosition(values.anchoredPosition);
    rect->SetSizeDelta(values.sizeDelta);
    // One factor serves x and y, matching Current, which reads x alone; z is left as it is.
    Vector3 scale = GetTransform().LocalScale();
    GetTransform().SetLocalScale({values.scale, values.scale, scale.z});
}

void PortraitLayout::ControlLayout(const Canvas& canvas) {
    UiRect area = canvas.Rect().Rect();
    // A square canvas counts as landscape.
    State now = area.size.y > area.size.x ? State::Portrait : State::Landscape;
    if (now == state) return;
    // Only a change of orientation moves the rectangle, so code may still move it meanwhile.
    if (now == State::Portrait) {
        // Captured now rather than at creation, so moves made by code while the canvas was wide
        // come back later. Moves made in portrait are dropped on the way back.
        landscape = Current();
        Apply(portrait);
    } else if (state == State::Portrait) {
        // Reached only from portrait: a first call on a wide canvas has nothing captured in
        // landscape yet and just records the state.
        Apply(landscape);
    }
    state = now;
}

}  // namespace Engine
