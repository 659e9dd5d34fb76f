// A UI panel drawn by the GL backend (GL 3.3 core and GLES 3.0) over a world camera: anchored
// images, a filled bar, a text, a faded group and the joystick, checked at known pixels.
// The window is 320×180, so one pixel is six canvas units of the 1920×1080 reference.

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/GlBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace Engine {
namespace {

constexpr int WIDTH = 320;
constexpr int HEIGHT = 180;
constexpr int TOLERANCE = 3;
const Color BACKGROUND = Color::FromBytes(0x2B, 0x2F, 0x3A);

struct Rgb {
    int r, g, b;
};

class UiPanel : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        WindowSettings settings;
        settings.width = WIDTH;
        settings.height = HEIGHT;
        settings.resizable = false;
        settings.forceGles = GetParam();
        std::string error;
        render = InstallWindowedRenderSystem(runtime, settings, &error);
        ASSERT_NE(render, nullptr) << error;
        render->GetWindow()->SetVsync(false);
        runtime.AddSystem<UiSystem>(render);

        Camera* camera = SceneObject::Create("Main Camera")->AddComponent<Camera>();
        camera->backgroundColor = BACKGROUND;
        SceneObject* canvasObject = SceneObject::Create("Canvas");
        canvasObject->AddComponent<RectTransform>();
        Transform& canvas = canvasObject->AddComponent<Canvas>()->GetTransform();

        // Top-left panel, 60 in from both edges, 720×360: pixels x 10…130, y 110…170.
        Image& panel = MakeImage(canvas, "panel", {0, 1}, {0, 1}, {0, 1}, {60, -60}, {720, 360}, Color::FromBytes(0, 0, 128));
        // Its top-right corner, 30 in: x 105…125, y 145…165.
        MakeImage(panel.GetTransform(), "accent", {1, 1}, {1, 1}, {1, 1}, {-30, -30}, {120, 120}, Color::FromBytes(0xFF, 0xD1, 0x66));
        // A bar along its bottom, 30 in: x 15…125, y 115…125, filled a quarter.
        Image& bar = MakeImage(panel.GetTransform(), "bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {-60, 60}, Color::FromBytes(40, 40, 40));
        Image& fill = MakeImage(bar.GetTransform(), "fill", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, Color::FromBytes(0xEF, 0x47, 0x6F));
        fill.imageType = ImageType::Filled;
        fill.fillAmount = 0.25f;
        // A text in the panel's left part: x 15…75, y 130…160.
        RectTransform& label = MakeRect(panel.GetTransform(), "label", {0, 1}, {0, 1}, {0, 1}, {30, -60}, {360, 180});
        Text* text = label.Owner().AddComponent<Text>();
        text->text = "HP";
        text->fontSize = 150.0f;
        text->bold = true;
        // White at group opacity one half, bottom-right: x 290…310, y 10…30.
        Image& faded = MakeImage(canvas, "faded", {1, 0}, {1, 0}, {1, 0}, {-60, 60}, {120, 120}, Color::White());
        faded.Owner().AddComponent<CanvasGroup>()->alpha = 0.5f;
        // The joystick: base 260 (≈43 px) centred at (250, 250) canvas = (41.7, 41.7) px.
        Image& base = MakeImage(canvas, "Joystick", {0, 0}, {0, 0}, {0.5f, 0.5f}, {250, 250}, {260, 260}, Color::FromBytes(0, 160, 0));
        MakeImage(base.GetTransform(), "Handle", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, Color::FromBytes(0, 0, 255));
        joystick = base.Owner().AddComponent<Joystick>();
        Draw();
    }

    Image& MakeImage(Transform& parent, const std::string& name, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                     Vector2 position, Vector2 size, Color color) {
        Image& image = *MakeRect(parent, name, anchorMin, anchorMax, pivot, position, size).Owner().AddComponent<Image>();
        image.color = color;
        return image;
    }

    static RectTransform& MakeRect(Transform& parent, const std::string& name, Vector2 anchorMin, Vector2 anchorMax,
                                   Vector2 pivot, Vector2 position, Vector2 size) {
        RectTransform& rect = *SceneObject::Create(name, &parent)->AddComponent<RectTransform>();
        rect.SetAnchorMin(anchorMin);
        rect.SetAnchorMax(anchorMax);
        rect.SetPivot(pivot);
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(position);
        return rect;
    }

    void Draw() {
        Input::BeginFrame();
        runtime.Frame(1.0f / 60.0f);
        ASSERT_TRUE(render->Backend().ReadPixels(pixels, readWidth, readHeight));
    }

    // The pixel at (x, y) from the lower-left.
    Rgb At(float x, float y) const {
        const auto px = static_cast<std::size_t>(x), row = static_cast<std::size_t>(readHeight - 1 - static_cast<int>(y));
        const std::uint8_t* p = &pixels[(row * static_cast<std::size_t>(readWidth) + px) * 4];
        return {p[0], p[1], p[2]};
    }

    template <typename Test>
    int Count(int x0, int y0, int x1, int y1, Test test) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += test(At(static_cast<float>(x), static_cast<float>(y))) ? 1 : 0;
        return n;
    }

    Runtime runtime;
    RenderSystem* render = nullptr;
    Joystick* joystick = nullptr;
    std::vector<std::uint8_t> pixels;
    int readWidth = 0, readHeight = 0;
};

#define EXPECT_RGB(actual, er, eg, eb)                  \
    do {                                                \
        const Rgb a_ = (actual);                        \
        EXPECT_NEAR(a_.r, er, TOLERANCE) << #actual;    \
        EXPECT_NEAR(a_.g, eg, TOLERANCE) << #actual;    \
        EXPECT_NEAR(a_.b, eb, TOLERANCE) << #actual;    \
    } while (0)

TEST_P(UiPanel, AnchoredImagesSitWhereTheirAnchorsSay) {
    ASSERT_EQ(readWidth, WIDTH);
    ASSERT_EQ(readHeight, HEIGHT);
    EXPECT_RGB(At(5, 175), 0x2B, 0x2F, 0x3A);   // outside the panel
    EXPECT_RGB(At(100, 135), 0, 0, 128);        // panel
    EXPECT_RGB(At(115, 155), 0xFF, 0xD1, 0x66);  // accent over the panel, top-right
    EXPECT_RGB(At(127, 155), 0, 0, 128);        // right of the accent
    EXPECT_RGB(At(140, 155), 0x2B, 0x2F, 0x3A);  // right of the panel
}

TEST_P(UiPanel, FilledBarShowsItsFillFromTheLeft) {
    // 110 px long, a quarter filled: fill up to x = 42.5.
    EXPECT_RGB(At(20, 120), 0xEF, 0x47, 0x6F);
    EXPECT_RGB(At(40, 120), 0xEF, 0x47, 0x6F);
    EXPECT_RGB(At(45, 120), 40, 40, 40);
    EXPECT_RGB(At(120, 120), 40, 40, 40);
}

TEST_P(UiPanel, TextDrawsInsideItsRectangle) {
    const auto bright = [](Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; };
    EXPECT_GT(Count(15, 128, 75, 161, bright), 40);
    EXPECT_EQ(Count(80, 128, 100, 140, bright), 0);
}

TEST_P(UiPanel, CanvasGroupHalvesTheOpacity) {
    EXPECT_RGB(At(300, 20), (255 + 0x2B) / 2, (255 + 0x2F) / 2, (255 + 0x3A) / 2);
}

TEST_P(UiPanel, JoystickKnobFollowsTheValue) {
    EXPECT_RGB(At(41, 41), 0, 0, 255);   // knob in the middle
    EXPECT_RGB(At(28, 41), 0, 160, 0);   // base around it
    Input::SetScriptedJoystick(Vector2{1, 0});
    Draw();
    EXPECT_NEAR(joystick->Horizontal(), 1.0f, 1e-5f);
    EXPECT_RGB(At(41, 41), 0, 160, 0);
    EXPECT_RGB(At(62, 41), 0, 0, 255);   // moved right by the base's radius, 130 units = 21.7 px
    Input::SetScriptedJoystick(std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(CoreAndEs, UiPanel, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Gles3" : "Gl33"; });

}  // namespace
}  // namespace Engine
