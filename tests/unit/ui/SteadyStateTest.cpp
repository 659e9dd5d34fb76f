// Frames of a steady UI (layout, routing, joystick, drawing into a grown queue) allocate nothing.

#include "engine/render/CameraView.h"
#include "engine/render/RenderQueue.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "tests/support/AllocationCounter.h"
#include "tests/unit/ui/UiFixture.h"

namespace UiTest {
namespace {

using namespace Engine;

TEST_F(UiFixture, SteadyFramesDoNotAllocate) {
    Canvas& canvas = MakeCanvas();
    // Anchored to the lower-left corner with its pivot in the middle, so the base is centred on
    // (250, 250), where the touch begins.
    RectTransform& base = MakeRect(canvas.GetTransform(), "Joystick", {0, 0}, {0, 0}, {0.5f, 0.5f}, {250, 250}, {260, 260});
    base.Owner().AddComponent<Image>();
    MakeBox(base.GetTransform(), "Handle", {0, 0}, {100, 100}).Owner().AddComponent<Image>();
    Joystick* joystick = base.Owner().AddComponent<Joystick>();
    RectTransform& button = MakeBox(canvas.GetTransform(), "button", {0, 0}, {300, 120});
    button.Owner().AddComponent<Image>()->imageType = ImageType::Filled;
    button.Owner().AddComponent<Button>();
    RenderQueue queue;
    const CameraView screen = CameraView::ScreenSpace(1920, 1080);
    auto frame = [&](float x) {
        Frame([&] {
            Input::SetTouch(1, {250 + x, 250}, TouchPhase::Moved);
            Input::SetPointerPosition({960 + x, 540});
        });
        queue.Clear();
        ui->DrawOverlay(queue, screen);
    };
    Frame([] { Input::SetTouch(1, {250, 250}, TouchPhase::Began); });
    // Warm-up: buffers grow to their working size here, before anything is counted.
    for (int i = 0; i < 5; ++i) frame(static_cast<float>(i));
    // Counting starts with this object, so it has to stay below the warm-up.
    AllocationCounter::Scope scope;
    // The offset runs from 0 to 60, so touch and pointer really move while the pointer stays over
    // the button (960 ± 150).
    for (int i = 0; i < 30; ++i) frame(static_cast<float>(i % 7) * 10.0f);
    EXPECT_EQ(scope.Allocations(), 0u);
    // Shows that the counted frames included a live drag and not an idle joystick.
    EXPECT_TRUE(joystick->IsDragged());
}

}  // namespace
}  // namespace UiTest
