/*
 * Builds quads in arrays that are sized once and uploads the changed ones late in the frame.
 * AddQuad claims the next number and leaves the writing to UpdateQuad, which a caller can use
 * again with that number to move the quad. Both rely on OnCreate having sized the arrays and
 * turned the pixel rectangles into texture fractions.
 */
#include "game/effects/MeshParticleSystem.h"

#include <algorithm>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "game/effects/QuadMath.h"

using Engine::Vector2;
using Engine::Vector3;

namespace {
constexpr float NEVER_CULLED_SIZE = 10000.0f;

Vector2 MainTextureSize(const Engine::SceneObject& owner) {
    auto* renderer = owner.GetComponent<Engine::MeshRenderer>();
    const Engine::TextureRef& texture = renderer != nullptr ? renderer->SharedMaterial()->MainTexture() : nullptr;
    // Without a texture the size counts as 1 by 1, so the later division leaves pixel values
    // unchanged and never divides by zero on this path.
    if (texture == nullptr) return {1.0f, 1.0f};
    return {static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
}
}  // namespace

void MeshParticleSystem::Register() {
    Engine::ComponentRegistry::Register<MeshParticleSystem>().Field("particleUVPixelsArray",
                                                                    &MeshParticleSystem::particleUVPixelsArray);
}

void MeshParticleSystem::OnCreate() {
    mesh = std::make_shared<Engine::Mesh>();
    mesh->MarkDynamic();
    vertices.assign(4 * MAX_QUAD_AMOUNT, Vector3{});
    uv.assign(4 * MAX_QUAD_AMOUNT, Vector2{});
    triangles.assign(6 * MAX_QUAD_AMOUNT, 0);
    mesh->SetVertices(vertices);
    mesh->SetUv(uv);
    mesh->SetTriangles(triangles);
    mesh->SetBounds({Vector3::Zero(), Vector3{NEVER_CULLED_SIZE, NEVER_CULLED_SIZE, NEVER_CULLED_SIZE}});
    if (auto* filter = Owner().GetComponent<Engine::MeshFilter>()) filter->mesh = mesh;

    Vector2 size = MainTextureSize(Owner());
    uvCoordsArray.clear();
    // Pixel (128, 64) of a 512 by 256 texture becomes (0.25, 0.25). This happens only at creation,
    // so later changes to particleUVPixelsArray have no effect on the table.
    for (const ParticleUVPixels& pixels : particleUVPixelsArray) {
        uvCoordsArray.push_back({Vector2{pixels.uv00Pixels.x / size.x, pixels.uv00Pixels.y / size.y},
                                 Vector2{pixels.uv11Pixels.x / size.x, pixels.uv11Pixels.y / size.y}});
    }
}

// The number is returned before the counter moves on: the first quad is 0 and the last 14999,
// after which the counter stays at 15000.
int MeshParticleSystem::AddQuad(Vector3 position, float rotation, Vector3 quadSize, bool skewed, int uvIndex) {
    if (quadIndex >= MAX_QUAD_AMOUNT) return NO_QUAD;
    UpdateQuad(quadIndex, position, rotation, quadSize, skewed, uvIndex);
    return quadIndex++;
}

void MeshParticleSystem::UpdateQuad(int index, Vector3 position, float rotation, Vector3 quadSize, bool skewed, int uvIndex) {
    if (index < 0 || index >= MAX_QUAD_AMOUNT) return;
    auto v = static_cast<std::size_t>(4 * index);
    QuadMath::Rotation r = QuadMath::Rotation::Degrees(rotation);
    if (!skewed) {
        // The corner vector turned in steps of 90 degrees: rot(a - 90) = (sin a, -cos a).
        Vector3 corner = r.Apply(quadSize);
        // Opposite corners mirror each other around the position, so two turned vectors give all
        // four. At rotation 0 with quadSize (1, 1), corner is (1, 1) and quarter is (1, -1), so
        // the vertices run (-1, -1), (-1, 1), (1, 1), (1, -1), the same order as in the skewed
        // branch.
        Vector3 quarter = QuadMath::Rotation{r.sin, -r.cos}.Apply(quadSize);
        vertices[v + 0] = position - corner;
        vertices[v + 1] = position - quarter;
        vertices[v + 2] = position + corner;
        vertices[v + 3] = position + quarter;
    } else {
        float sx = quadSize.x;
        float sy = quadSize.y;
        vertices[v + 0] = position + r.Apply({-sx, -sy, 0});
        vertices[v + 1] = position + r.Apply({-sx, sy, 0});
        vertices[v + 2] = position + r.Apply({sx, sy, 0});
        vertices[v + 3] = position + r.Apply({sx, -sy, 0});
    }

    // The corner order matches the vertices above, so uv00 lands on the first vertex and uv11 on
    // the third. With an empty table the coordinates stay as they were.
    if (!uvCoordsArray.empty()) {
        const UVCoords& c = uvCoordsArray[static_cast<std::size_t>(std::clamp(uvIndex, 0, static_cast<int>(uvCoordsArray.size()) - 1))];
        uv[v + 0] = {c.uv00.x, c.uv00.y};
        uv[v + 1] = {c.uv00.x, c.uv11.y};
        uv[v + 2] = {c.uv11.x, c.uv11.y};
        uv[v + 3] = {c.uv11.x, c.uv00.y};
    }

    // Quad 2 uses vertices 8 to 11 and gets the triangles 8, 9, 10 and 8, 10, 11.
    auto t = static_cast<std::size_t>(6 * index);
    int first = 4 * index;
    triangles[t + 0] = first;
    triangles[t + 1] = first + 1;
    triangles[t + 2] = first + 2;
    triangles[t + 3] = first;
    triangles[t + 4] = first + 2;
    triangles[t + 5] = first + 3;

    updateVertices = true;
    updateUV = true;
    updateTriangles = true;
}

// Four vertices at one point leave triangles without area, so indices and texture coordinates can
// stay and only the vertices are uploaded. A later UpdateQuad with the same number would make the
// quad visible again, so its owner must stop updating it.
void MeshParticleSystem::DestroyQuad(int index) {
    if (index < 0 || index >= MAX_QUAD_AMOUNT) return;
    auto v = static_cast<std::size_t>(4 * index);
    std::fill(vertices.begin() + static_cast<std::ptrdiff_t>(v), vertices.begin() + static_cast<std::ptrdiff_t>(v + 4), Vector3{});
    updateVertices = true;
}

void MeshParticleSystem::OnLateUpdate() {
    if (updateVertices) {
        mesh->SetVertices(vertices);
        updateVertices = false;
    }
    if (updateUV) {
        mesh->SetUv(uv);
        updateUV = false;
    }
    if (updateTriangles) {
        mesh->SetTriangles(triangles);
        updateTriangles = false;
    }
}

void Engine::FieldCodec<MeshParticleSystem::ParticleUVPixels>::Read(const Json& v, MeshParticleSystem::ParticleUVPixels& out,
                                                                     LoadContext& ctx) {
    if (!v.is_object() || !v.contains("uv00Pixels") || !v.contains("uv11Pixels"))
        ctx.Fail("expected {\"uv00Pixels\": [x, y], \"uv11Pixels\": [x, y]}");
    auto corner = [&ctx](const Json& p) {
        // Fractions such as 12.5 are rejected, not rounded.
        if (!p.is_array() || p.size() != 2 || !p[0].is_number_integer() || !p[1].is_number_integer())
            ctx.Fail("expected two whole numbers [x, y]");
        return MeshParticleSystem::Vector2Int{p[0].get<int>(), p[1].get<int>()};
    };
    out.uv00Pixels = corner(v["uv00Pixels"]);
    out.uv11Pixels = corner(v["uv11Pixels"]);
}
