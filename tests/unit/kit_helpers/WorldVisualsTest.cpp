/*
 * Checks the kit's white and circle sprites, its world-space bar and its quad mesh by reading back
 * the scene objects they create. The tests share a fixture that holds one engine runtime and
 * registers the kit's components before any test body runs. A visual is built with known sizes,
 * then its renderer, transform or mesh data is compared with figures worked out by hand. Bars are
 * measured through the world x range of their fill, so pivot and scale are tested together.
 * Sorting orders are compared as plain numbers.
 */
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "game/kit/Assets.h"
#include "game/kit/KitComponents.h"
#include "game/kit/World_Bar.h"
#include "game/kit/World_Mesh.h"

using Engine::Vector2;
using Engine::Vector3;
using Quillfen::Utils::World_Bar;
using Quillfen::Utils::World_Mesh;

namespace {

class WorldVisuals : public ::testing::Test {
protected:
    // The runtime member is constructed before this body runs, so registration happens with an
    // engine already in place.
    WorldVisuals() { Quillfen::Utils::RegisterKitComponents(); }
    Engine::Runtime runtime;
};

// World x range covered by a sprite renderer's object.
std::pair<float, float> XRange(Engine::SceneObject& object) {
    auto* renderer = object.GetComponent<Engine::SpriteRenderer>();
    // Half the drawn width: sprite size times the accumulated scale, halved. The range is right
    // only for a sprite centred on its object, and the object must carry a sprite renderer.
    float half = renderer->sprite->Size().x * object.GetTransform().LossyScale().x * 0.5f;
    float x = object.GetTransform().Position().x;
    return {x - half, x + half};
}

TEST_F(WorldVisuals, AssetsComeFromTheResourceOncePerScene) {
    Quillfen::Assets* assets = Quillfen::Assets::i();
    ASSERT_NE(assets, nullptr);
    EXPECT_EQ(Quillfen::Assets::i(), assets);
    ASSERT_NE(assets->s_White, nullptr);
    EXPECT_EQ(assets->s_White->Size(), (Vector2{1, 1}));
    EXPECT_NE(assets->s_Circle, nullptr);
    runtime.GetWorld().DestroyAllExceptKept();
    Quillfen::Assets* again = Quillfen::Assets::i();
    // Only presence is asked for here. The pointer is not compared with the first one, which
    // belonged to the scene just emptied.
    EXPECT_NE(again, nullptr);
}

TEST_F(WorldVisuals, ABarAtAQuarterCoversTheLeftQuarter) {
    Engine::SceneObject* owner = Engine::SceneObject::Create("Owner");
    World_Bar bar(&owner->GetTransform(), {0, 10, 0}, {12, 1.5f, 0}, Engine::Color::Black(), Engine::Color::Red(), 1.0f, 100,
                  World_Bar::Outline{0.5f, Engine::Color::Black()});
    bar.SetSize(0.25f);
    auto [left, right] = XRange(*bar.BarIn());
    // A bar 12 wide centred on x 0 runs from -6 to 6. A quarter of it is 3 wide and is anchored at
    // the left end, hence -6 to -3.
    EXPECT_NEAR(left, -6.0f, 1e-5f);
    EXPECT_NEAR(right, -3.0f, 1e-5f);
    EXPECT_EQ(bar.BarIn()->GetComponent<Engine::SpriteRenderer>()->sortingOrder, 101);
    Engine::Transform* outline = bar.RootObject()->GetTransform().Find("Outline");
    ASSERT_NE(outline, nullptr);
    // The outline's 0.5 is added once to each axis, not once per side: 12 + 0.5 and 1.5 + 0.5.
    EXPECT_EQ(outline->LocalScale(), (Vector3{12.5f, 2.0f, 0}));
    EXPECT_EQ(outline->Owner().GetComponent<Engine::SpriteRenderer>()->sortingOrder, 99);

    bar.SetLocalScale({8, 1, 0});
    bar.SetSize(0.5f);
    std::tie(left, right) = XRange(*bar.BarIn());
    EXPECT_NEAR(left, -4.0f, 1e-5f);
    EXPECT_NEAR(right, 0.0f, 1e-5f);
    // The pointer found before the resize is used again, so SetLocalScale has to resize the
    // existing outline child instead of replacing it.
    EXPECT_EQ(outline->LocalScale(), (Vector3{8.5f, 1.5f, 0}));

    bar.SetColor(Engine::Color::Green());
    EXPECT_EQ(bar.BarIn()->GetComponent<Engine::SpriteRenderer>()->color, Engine::Color::Green());
    bar.Hide();
    EXPECT_FALSE(bar.BarIn()->ActiveInHierarchy());
    bar.Show();
    EXPECT_TRUE(bar.BarIn()->ActiveInHierarchy());
}

TEST_F(WorldVisuals, ABarWithoutBackgroundOrOutlineHasOnlyItsPivot) {
    World_Bar bar(nullptr, {}, {4, 1, 0}, std::nullopt, Engine::Color::White(), 0.5f, 0);
    EXPECT_EQ(bar.Background(), nullptr);
    EXPECT_EQ(bar.RootObject()->GetTransform().ChildCount(), 1);
    EXPECT_EQ(bar.Bar()->GetTransform().LocalScale(), (Vector3{0.5f, 1, 1}));
    bar.DestroySelf();
    // The root is expected to read as null after a frame has passed, not straight after
    // DestroySelf.
    runtime.Frame(0.016f);
    EXPECT_EQ(bar.RootObject(), nullptr);
    bar.SetSize(1.0f);  // harmless once gone
}

TEST_F(WorldVisuals, AMeshQuadMapsItsPixelRectangle) {
    auto material = std::make_shared<Engine::Material>();
    material->SetMainTexture(std::make_shared<Engine::Texture>(64, 256));
    World_Mesh mesh(nullptr, {0, 100, 0}, {1, 1, 0}, 30.0f, 6.0f, 128.0f, material, World_Mesh::UVCoords{16, 0, 16, 256}, 10);
    const auto& vertices = mesh.GetMesh()->Vertices();
    ASSERT_EQ(vertices.size(), 4u);
    // A 6 by 128 quad has corners at 3 and 64 from its centre. Index 0 is the top left and 3 the
    // bottom right, the order the triangle list below relies on.
    EXPECT_EQ(vertices[0], (Vector3{-3, 64, 0}));
    EXPECT_EQ(vertices[3], (Vector3{3, -64, 0}));
    const auto& uv = mesh.GetMesh()->Uv();
    // The rectangle is x, y, width, height in pixels: 16 / 64 = 0.25 on the left, (16 + 16) / 64 =
    // 0.5 on the right, and 256 / 256 = 1 at the top.
    EXPECT_EQ(uv[0], (Vector2{0.25f, 1}));
    EXPECT_EQ(uv[1], (Vector2{0.5f, 1}));
    EXPECT_EQ(uv[2], (Vector2{0.25f, 0}));
    EXPECT_EQ(uv[3], (Vector2{0.5f, 0}));
    EXPECT_EQ(mesh.GetMesh()->Triangles(), (std::vector<int>{0, 1, 2, 2, 1, 3}));
    Engine::SceneObject* object = mesh.RootObject();
    EXPECT_EQ(object->Name(), "Mesh");
    EXPECT_FLOAT_EQ(object->GetTransform().LocalAngle(), 30.0f);
    // The order falls as y rises: 5000 - 100 + offset 10 = 4910. After the move y is -100 and the
    // offset 0, which gives 5100.
    EXPECT_EQ(object->GetComponent<Engine::MeshRenderer>()->sortingOrder, 4910);
    mesh.AddPosition({0, -200, 0});
    mesh.SetSortingOrderOffset(0);
    EXPECT_EQ(object->GetComponent<Engine::MeshRenderer>()->sortingOrder, 5100);

    World_Mesh whole(nullptr, {}, {1, 1, 0}, 0.0f, 1.0f, 1.0f, material, std::nullopt, 0);
    EXPECT_EQ(whole.GetMesh()->Uv()[1], (Vector2{1, 1}));
    EXPECT_EQ(whole.GetMesh()->Uv()[2], (Vector2{0, 0}));
}

TEST_F(WorldVisuals, MeshesFromCornersSpanThemAtTheSceneRoot) {
    World_Mesh mesh = World_Mesh::Create(Vector3{-4, 2, 0}, Vector3{6, 10, 0}, nullptr, std::nullopt);
    Engine::SceneObject* object = mesh.RootObject();
    EXPECT_EQ(object->GetTransform().Parent(), nullptr);
    // The object sits midway between the corners, (-4 + 6) / 2 = 1 and (2 + 10) / 2 = 6, so the 10
    // by 8 mesh has its vertices 5 and 4 from the centre.
    EXPECT_EQ(object->GetTransform().Position(), (Vector3{1, 6, 0}));
    EXPECT_EQ(mesh.GetMesh()->Vertices()[0], (Vector3{-5, 4, 0}));
    EXPECT_EQ(mesh.GetMesh()->Vertices()[3], (Vector3{5, -4, 0}));
    World_Mesh turned = World_Mesh::Create(Vector3{0, 0, 0}, 45.0f, 2.0f, 4.0f, nullptr, std::nullopt, 3);
    EXPECT_FLOAT_EQ(turned.RootObject()->GetTransform().LocalAngle(), 45.0f);
    EXPECT_EQ(turned.RootObject()->GetComponent<Engine::MeshRenderer>()->sortingOrder, 5003);
}

}  // namespace
