// The demo scene drawn by the GL backend (GL 3.3 core and GLES 3.0): sprites of several sorting
// orders, a tinted mesh, dissolving meshes, an emissive line and a world text, checked at known
// pixels with a tolerance.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "engine/core/Resources.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Runtime.h"

namespace Engine {
namespace {

constexpr int WIDTH = 320;
constexpr int HEIGHT = 180;
constexpr int TOLERANCE = 3;

struct Rgb {
    int r, g, b;
};

// The demo's content root: its data files and a sheet painted here (no binary art is kept).
std::string MakeContentRoot() {
    const char* data = std::getenv("ROLLFIRE_RENDER_DEMO");
    const std::filesystem::path root = std::filesystem::temp_directory_path() / ("rollfire-render-demo-" + std::to_string(getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::copy(data != nullptr ? data : "tests/e2e/render/content", root, std::filesystem::copy_options::recursive);
    // 64 × 32, rows top first as in the file: red, green, blue, white squares on top; yellow and
    // magenta below (a sheet read upside down shows yellow where red belongs).
    std::vector<std::uint8_t> png(64 * 32 * 4);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x) {
            static const std::uint8_t top[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
            const std::uint8_t* c = top[x / 16];
            static const std::uint8_t yellow[3] = {255, 255, 0}, magenta[3] = {255, 0, 255};
            if (y >= 16) c = x < 16 ? yellow : magenta;
            std::uint8_t* p = &png[static_cast<std::size_t>(y * 64 + x) * 4];
            p[0] = c[0];
            p[1] = c[1];
            p[2] = c[2];
            p[3] = 255;
        }
    EXPECT_TRUE(WritePng((root / "Textures" / "Demo.png").string(), png, 64, 32));
    return root.string();
}

std::shared_ptr<Mesh> Square(Color color) {
    auto mesh = std::make_shared<Mesh>();
    const Vector3 v[] = {{-2, -2}, {2, -2}, {-2, 2}, {2, 2}};
    const Vector2 uv[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    const Color c[] = {color, color, color, color};
    const int t[] = {0, 2, 1, 2, 3, 1};
    mesh->SetVertices(v);
    mesh->SetUv(uv);
    mesh->SetColors(c);
    mesh->SetTriangles(t);
    mesh->MarkDynamic();
    return mesh;
}

class RenderDemo : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        Window::UseOffscreenWithoutDisplay();
        contentRoot = MakeContentRoot();
        Resources::SetRoot(contentRoot);
        SpriteAtlas::ClearCache();
        Material::ClearCache();
        RegisterRenderComponents();

        WindowSettings settings;
        settings.width = WIDTH;
        settings.height = HEIGHT;
        settings.resizable = false;
        settings.forceGles = GetParam();
        std::string error;
        system = InstallWindowedRenderSystem(runtime, settings, &error);
        ASSERT_NE(system, nullptr) << error;
        EXPECT_EQ(system->GetWindow()->IsGles(), GetParam());
        system->GetWindow()->SetVsync(false);

        ASSERT_TRUE(SceneManager::LoadSceneFileNow(contentRoot + "/RenderDemo.json", error)) << error;
        SetMesh("Tinted", Square(Color::White()));
        for (const char* name : {"Gone", "Solid", "Half"}) SetMesh(name, Square(Color(1, 1, 0, 1)));
        Renderer("Gone").GetMaterial().SetFloat("_DissolveAmount", 1.0f);
        Renderer("Solid").GetMaterial().SetFloat("_DissolveAmount", -0.3f);
        Renderer("Half").GetMaterial().SetFloat("_DissolveAmount", 0.5f);
        runtime.Frame(1.0f / 60.0f);
        runtime.Frame(1.0f / 60.0f);
        ASSERT_TRUE(system->Backend().ReadPixels(pixels, readWidth, readHeight));
    }

    void TearDown() override {
        SpriteAtlas::ClearCache();
        Material::ClearCache();
        std::filesystem::remove_all(contentRoot);
    }

    static MeshRenderer& Renderer(const char* name) { return *SceneObject::Find(name)->GetComponent<MeshRenderer>(); }
    static void SetMesh(const char* name, std::shared_ptr<Mesh> mesh) {
        SceneObject::Find(name)->GetComponent<MeshFilter>()->mesh = std::move(mesh);
    }

    // The pixel under a world point.
    Rgb At(float x, float y) const {
        const Vector3 s = Camera::Main()->WorldToScreenPoint({x, y, 0});
        const int px = static_cast<int>(s.x), py = static_cast<int>(s.y);
        const std::uint8_t* p = &pixels[(static_cast<std::size_t>(readHeight - 1 - py) * static_cast<std::size_t>(readWidth) + static_cast<std::size_t>(px)) * 4];
        return {p[0], p[1], p[2]};
    }

    // Pixels of a world rectangle that satisfy `test`.
    template <typename Test>
    int Count(float x0, float y0, float x1, float y1, Test test) const {
        int n = 0;
        for (float y = y0; y < y1; y += 0.1f)
            for (float x = x0; x < x1; x += 0.1f) n += test(At(x, y)) ? 1 : 0;
        return n;
    }

    Runtime runtime;
    RenderSystem* system = nullptr;
    std::string contentRoot;
    std::vector<std::uint8_t> pixels;
    int readWidth = 0, readHeight = 0;
};

#define EXPECT_RGB(actual, er, eg, eb)                                                                   \
    do {                                                                                                 \
        const Rgb a_ = (actual);                                                                         \
        EXPECT_NEAR(a_.r, er, TOLERANCE);                                                                \
        EXPECT_NEAR(a_.g, eg, TOLERANCE);                                                                \
        EXPECT_NEAR(a_.b, eb, TOLERANCE);                                                                \
    } while (0)

TEST_P(RenderDemo, FrameHasTheWindowSizeAndTheClearColour) {
    EXPECT_EQ(readWidth, WIDTH);
    EXPECT_EQ(readHeight, HEIGHT);
    EXPECT_RGB(At(0, -8), 0x2B, 0x2F, 0x3A);
}

TEST_P(RenderDemo, SpritesOverlapBySortingOrder) {
    EXPECT_RGB(At(-13.5f, 5.5f), 255, 0, 0);  // red alone
    EXPECT_RGB(At(-11, 5.5f), 0, 255, 0);     // green (5) over red (0)
    EXPECT_RGB(At(-11, 3), 0, 255, 0);        // green over red over blue (−5)
    EXPECT_RGB(At(-13.5f, 3), 255, 0, 0);     // red over blue
    EXPECT_RGB(At(-11, 0.5f), 0, 0, 255);     // blue alone
}

TEST_P(RenderDemo, SheetIsReadRightWayUpAndPivotsPlaceSprites) {
    // "yellow" is the lower-left square of the file, pivot on its lower-left corner at (-4, -9).
    EXPECT_RGB(At(-3.5f, -8.5f), 255, 255, 0);
    EXPECT_RGB(At(-0.5f, -5.5f), 255, 255, 0);
    EXPECT_RGB(At(0.5f, -8.5f), 0x2B, 0x2F, 0x3A);
}

TEST_P(RenderDemo, TintBlendsTowardsTheTintByItsAlpha) {
    EXPECT_RGB(At(-3, 4), 128, 128, 255);
}

TEST_P(RenderDemo, DissolveHidesAtOneShowsAtZeroAndBelowAndEatsHalfAtAHalf) {
    EXPECT_RGB(At(3, 4), 0x2B, 0x2F, 0x3A);
    const auto isYellow = [](Rgb c) { return c.r > 250 && c.g > 250 && c.b < 5; };
    const auto isBackground = [](Rgb c) { return std::abs(c.r - 0x2B) <= 3 && std::abs(c.b - 0x3A) <= 3; };
    const auto isEdge = [](Rgb c) { return c.r > 250 && c.g < 5 && c.b > 250; };
    const int solid = Count(6.2f, 2.2f, 9.8f, 5.8f, isYellow);
    const int area = Count(6.2f, 2.2f, 9.8f, 5.8f, [](Rgb) { return true; });
    EXPECT_EQ(solid, area);  // below zero: whole, and no edge glow
    const int gone = Count(11.2f, 2.2f, 14.8f, 5.8f, isBackground);
    const int edge = Count(11.2f, 2.2f, 14.8f, 5.8f, isEdge);
    EXPECT_GT(gone, area / 5);
    EXPECT_LT(gone, area * 4 / 5);
    EXPECT_GT(edge, 0);
}

TEST_P(RenderDemo, EmissiveLineAddsItsLightToWhatIsBehind) {
    // Background + white × 0.25 × intensity 2.
    EXPECT_RGB(At(-10, -5), 0x2B + 128, 0x2F + 128, 0x3A + 128);
}

TEST_P(RenderDemo, WorldTextDrawsInsideItsBlockOnly) {
    const auto bright = [](Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; };
    EXPECT_GT(Count(2, -5.5f, 10, -2.5f, bright), 100);
    EXPECT_EQ(Count(2, -9, 10, -6, bright), 0);
    EXPECT_EQ(Count(10.5f, -5.5f, 15, -2.5f, bright), 0);
}

TEST_P(RenderDemo, PixelChangesShowOnceApplied) {
    TextureRef sheet = SpriteAtlas::FindTexture("Demo");
    ASSERT_NE(sheet, nullptr);
    // The red square is the sheet's top-left 16 × 16 (rows 16…31 counted from the bottom).
    const std::vector<Color> white(16 * 16, Color::White());
    ASSERT_TRUE(sheet->SetPixels(0, 16, 16, 16, white));
    runtime.Frame(1.0f / 60.0f);
    ASSERT_TRUE(system->Backend().ReadPixels(pixels, readWidth, readHeight));
    EXPECT_RGB(At(-13.5f, 5.5f), 255, 0, 0);  // not applied yet: the uploaded copy stays
    sheet->Apply();
    runtime.Frame(1.0f / 60.0f);
    ASSERT_TRUE(system->Backend().ReadPixels(pixels, readWidth, readHeight));
    EXPECT_RGB(At(-13.5f, 5.5f), 255, 255, 255);
}

TEST_P(RenderDemo, DrawCallsAreCountedAndScreenshotsMatchTheFrame) {
    // blue (−5), red and yellow (0) share the sheet: one call | three dissolving meshes (0) |
    // tinted mesh (1) | line (2) | green (5) | the text's glyphs (10).
    EXPECT_EQ(Renderer::DrawCallsLastFrame(), 8);
    const std::string path = contentRoot + "/shot.png";
    ASSERT_TRUE(Renderer::CaptureScreenshot(path));
    auto shot = Texture::LoadPngFile(path);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->Width(), WIDTH);
    const Vector3 s = Camera::Main()->WorldToScreenPoint({-11, 0.5f, 0});
    const Color c = shot->GetPixel(static_cast<int>(s.x), static_cast<int>(s.y));  // textures are bottom-up too
    EXPECT_NEAR(c.b, 1.0f, 0.02f);
    EXPECT_NEAR(c.r, 0.0f, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(CoreAndEs, RenderDemo, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Gles3" : "Gl33"; });

}  // namespace
}  // namespace Engine
