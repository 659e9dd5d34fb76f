/*
 * Runs the render system against the null backend and checks what a frame leaves behind. The
 * fixture sets up one camera and one shared 20 × 20 sprite; a test adds renderers, calls
 * runtime.Frame, then reads the draws and views the backend recorded and the counters in Renderer
 * and RenderSystem. The recorded draws are those of the latest frame, so a second Frame replaces
 * the results of the first. A draw is a batch or a mesh, not a renderer, which is why several
 * tests choose textures and sorting orders so that batches merge or split in a known way.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/EngineOptions.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "tests/support/AllocationCounter.h"
#include "tests/unit/render/RenderFixture.h"

namespace Engine {
namespace {

class RenderSystemTest : public NullRenderTest {
protected:
    RenderSystemTest() {
        SceneObject* cameraObject = SceneObject::Create("Main Camera");
        camera = cameraObject->AddComponent<Camera>();
        camera->orthographicSize = 60;
        sprite = MakeSprite(20, 20);
    }

    // Without `which` the renderer gets the fixture's sprite, so renderers made this way share a
    // texture and can batch. Pass another sprite to force a separate draw.
    SpriteRenderer* AddSprite(const char* name, int order, SpriteRef which = nullptr) {
        auto* r = SceneObject::Create(name)->AddComponent<SpriteRenderer>();
        r->sprite = which != nullptr ? which : sprite;
        r->sortingOrder = order;
        return r;
    }

    // Gives one entry per recorded draw, not per renderer: twenty batched sprites yield a single
    // number.
    std::vector<int> DrawnOrders() const {
        std::vector<int> orders;
        for (const RecordedDraw& d : backend->Draws()) orders.push_back(d.sortingOrder);
        return orders;
    }

    Camera* camera;
    SpriteRef sprite;
};

TEST_F(RenderSystemTest, DrawsEnabledRenderersBySortingOrder) {
    SpriteRef other = MakeSprite(20, 20);  // other textures, so that no two neighbours batch
    AddSprite("a", 10, MakeSprite(20, 20));
    AddSprite("b", -5, other);
    AddSprite("c", 3, sprite);
    // The two undrawn sprites share b's texture and sort right after it, at 0 and 1 against -5. If
    // they were drawn they could join b's batch and leave the draw count at 3, so the check on
    // items below is what would reveal them.
    AddSprite("hidden", 0, other)->SetEnabled(false);
    AddSprite("inactive", 1, other)->Owner().SetActive(false);
    runtime.Frame(0.016f);
    EXPECT_EQ(DrawnOrders(), (std::vector<int>{-5, 3, 10}));
    EXPECT_EQ(Renderer::DrawCallsLastFrame(), 3);
    EXPECT_EQ(system->LastFrame().items, 3);
}

TEST_F(RenderSystemTest, SharedMaterialsBatchAndOwnCopiesDoNot) {
    // Twenty quads of four vertices in one batch make the 80 vertices expected below.
    for (int i = 0; i < 20; ++i) AddSprite("s", 0);
    runtime.Frame(0.016f);
    EXPECT_EQ(Renderer::DrawCallsLastFrame(), 1);
    ASSERT_EQ(backend->Draws().size(), 1u);
    EXPECT_EQ(backend->Draws()[0].vertexCount, 80u);

    // GetMaterial gives this renderer its own copy of the material, so the colour does not reach
    // the other sprites. With equal sorting orders the copy stays between its neighbours and
    // splits their batch in two.
    AddSprite("tinted", 0)->GetMaterial().SetColor(Color::Red());
    AddSprite("after", 0);
    runtime.Frame(0.016f);
    EXPECT_EQ(Renderer::DrawCallsLastFrame(), 3);  // 20 shared | the copy | the shared one after it
}

TEST_F(RenderSystemTest, OneMeshIsOneDrawCallWhateverItsSize) {
    SceneObject* body = SceneObject::Create("Body");
    auto mesh = std::make_shared<Mesh>();
    // Twelve quads of 4 vertices and 6 indices each: 48 vertices and 72 indices.
    std::vector<Vector3> v(4 * 12);
    std::vector<int> t(6 * 12);
    for (std::size_t q = 0; q < 12; ++q) {
        const int b = static_cast<int>(q * 4);
        // Two triangles that share the edge from b + 1 to b + 2. For q = 1, b is 4 and the indices
        // are 4, 5, 6, 6, 5, 7.
        const int quad[6] = {b, b + 1, b + 2, b + 2, b + 1, b + 3};
        std::copy(quad, quad + 6, t.begin() + static_cast<std::ptrdiff_t>(q * 6));
    }
    mesh->SetVertices(v);
    mesh->SetTriangles(t);
    body->AddComponent<MeshFilter>()->mesh = mesh;
    body->AddComponent<MeshRenderer>()->sortingOrder = 4;
    AddSprite("below", 2);
    AddSprite("above", 8);
    runtime.Frame(0.016f);
    ASSERT_EQ(backend->Draws().size(), 3u);
    // Order 4 puts the mesh between the sprites at 2 and 8, which therefore cannot merge although
    // they share a texture.
    EXPECT_EQ(backend->Draws()[1].mesh, mesh.get());
    EXPECT_EQ(backend->Draws()[1].indexCount, 72u);
    EXPECT_EQ(DrawnOrders(), (std::vector<int>{2, 4, 8}));
    EXPECT_EQ(system->LastFrame().vertices, 48 + 2 * 4);
}

TEST_F(RenderSystemTest, MeshRendererWithoutMeshDrawsNothing) {
    SceneObject* o = SceneObject::Create("Empty");
    o->AddComponent<MeshRenderer>();
    // The assigned mesh has no vertices or triangles, and the frame must end without a draw call
    // for it.
    o->AddComponent<MeshFilter>()->mesh = std::make_shared<Mesh>();
    runtime.Frame(0.016f);
    EXPECT_EQ(Renderer::DrawCallsLastFrame(), 0);
}

// Submits one quad at a very low sorting order and notes the screen width it was given. The width
// stays 0 until the overlay is drawn, so it also shows that the call took place.
struct TestOverlay : OverlayDrawer {
    explicit TestOverlay(SpriteRef s) : sprite(std::move(s)) {}
    void DrawOverlay(RenderQueue& queue, const CameraView& screen) override {
        width = screen.screenWidth;
        // The corners can all stay zero because the test looks at the recorded draw and its view,
        // not at positions.
        Vertex quad[4] = {};
        queue.AddQuad(*Material::DefaultSprite(), sprite->GetTexture().get(), -1000, quad);
    }
    SpriteRef sprite;
    int width = 0;
};

TEST_F(RenderSystemTest, OverlaysDrawAfterTheWorldInScreenSpace) {
    AddSprite("world", 100);
    TestOverlay overlay(sprite);
    system->AddOverlay(&overlay);
    runtime.Frame(0.016f);
    ASSERT_EQ(backend->Draws().size(), 2u);
    EXPECT_EQ(backend->Draws()[0].view, 0);
    EXPECT_EQ(backend->Draws()[1].view, 1);  // drawn after the world despite its low order
    // The overlay's view has its own orthographic size of 540, not the camera's 60.
    EXPECT_EQ(backend->Views()[1].orthographicSize, 540.0f);
    EXPECT_EQ(overlay.width, 1920);
    EXPECT_EQ(system->LastFrame().views, 2);
    // The system was handed the address of a local, so the overlay is taken out before that local
    // goes away. The next frame then holds just the world sprite.
    system->RemoveOverlay(&overlay);
    runtime.Frame(0.016f);
    EXPECT_EQ(backend->Draws().size(), 1u);
}

TEST_F(RenderSystemTest, EveryCameraDrawsTheWorldInDepthOrder) {
    auto* minimap = SceneObject::Create("Minimap")->AddComponent<Camera>();
    minimap->depth = 5;
    minimap->rect = {0.75f, 0.75f, 0.25f, 0.25f};
    // With depth -1 against 5 the main camera comes first: view 0 is the full-width one and view 1
    // the quarter-width minimap. The single sprite is drawn once in each, hence two draw calls.
    camera->depth = -1;
    AddSprite("a", 0);
    runtime.Frame(0.016f);
    ASSERT_EQ(backend->Views().size(), 2u);
    EXPECT_EQ(backend->Views()[0].viewport.width, 1.0f);
    EXPECT_EQ(backend->Views()[1].viewport.width, 0.25f);
    EXPECT_EQ(Renderer::DrawCallsLastFrame(), 2);
}

TEST_F(RenderSystemTest, SteadyStateFramesDoNotAllocate) {
    // i % 7 spreads the sprites over orders 0 to 6: eight at order 0 and seven at each of the
    // others.
    for (int i = 0; i < 50; ++i) AddSprite("s", i % 7);
    auto* text = SceneObject::Create("Text")->AddComponent<WorldText>();
    text->text = "Wave 3";
    text->fontSize = 40;
    // Two frames run before counting starts, so that buffers which grow on first use have reached
    // their size. The scope then covers five further frames.
    runtime.Frame(0.016f);
    runtime.Frame(0.016f);
    AllocationCounter::Scope scope;
    for (int i = 0; i < 5; ++i) runtime.Frame(0.016f);
    EXPECT_EQ(scope.Allocations(), 0u);
    EXPECT_EQ(Renderer::DrawCallsLastFrame(), 3);  // sprites of order 0 | the text (order 0) | sprites of orders 1–6
}

TEST_F(RenderSystemTest, ScreenshotWithoutPixelsIsRefusedWithAWarning) {
    // A frame has already run, so the refusal comes from the backend having no pixels and not from
    // a missing frame.
    runtime.Frame(0.016f);
    LogCapture log;
    EXPECT_FALSE(Renderer::CaptureScreenshot("/tmp/never.png"));
    EXPECT_TRUE(log.Contains("null backend has no frame"));
}

TEST(RenderInstall, HeadlessRunsGetTheNullBackend) {
    Runtime runtime;
    EngineOptions options;
    options.headless = true;
    InstallRenderSystem(runtime, options);
    RenderSystem* system = RenderSystem::Current();
    // Fatal on purpose, as the lines below dereference the pointer.
    ASSERT_NE(system, nullptr);
    EXPECT_FALSE(system->HasWindow());
    EXPECT_STREQ(system->Backend().Name(), "null");
}

}  // namespace
}  // namespace Engine
