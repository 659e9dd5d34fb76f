#pragma once
// Thousands of small textured quads in one mesh (one draw call): a fixed budget of 15,000 quads
// whose storage is made once at creation, a table of texture rectangles by UV index, and an upload
// of each changed array at most once per frame, after all updates. Quad numbers are handed out once
// and never reused; past the budget AddQuad draws nothing and returns NO_QUAD, and the handlers drop
// such a particle instead of moving a quad that belongs to another.

#include <vector>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldCodec.h"

class MeshParticleSystem : public Engine::Component {
    ROLLFIRE_COMPONENT(MeshParticleSystem)
public:
    static constexpr int MAX_QUAD_AMOUNT = 15000;
    // What AddQuad returns once the budget is used up; updating or destroying it does nothing.
    static constexpr int NO_QUAD = -1;

    struct Vector2Int {
        int x = 0;
        int y = 0;
    };
    // Pixel corners of a rectangle of the main texture, from its lower-left corner (scene data).
    struct ParticleUVPixels {
        Vector2Int uv00Pixels;
        Vector2Int uv11Pixels;
    };
    struct UVCoords {
        Engine::Vector2 uv00;
        Engine::Vector2 uv11;
    };

    static void Register();

    void OnCreate() override;
    void OnLateUpdate() override;

    // The number written, or NO_QUAD (nothing written) once the budget is used up.
    int AddQuad(Engine::Vector3 position, float rotation, Engine::Vector3 quadSize, bool skewed, int uvIndex);
    // `skewed`: a rectangle of half-extents quadSize.x, quadSize.y; else a square whose corner vector
    // is quadSize. A UV index outside the table uses its nearest entry.
    void UpdateQuad(int quadIndex, Engine::Vector3 position, float rotation, Engine::Vector3 quadSize, bool skewed, int uvIndex);
    // Collapses the quad to the origin (invisible); its number is not reused.
    void DestroyQuad(int quadIndex);

    int QuadIndex() const { return quadIndex; }
    const Engine::MeshRef& GetMesh() const { return mesh; }
    const std::vector<Engine::Vector3>& Vertices() const { return vertices; }
    const std::vector<Engine::Vector2>& Uv() const { return uv; }
    const std::vector<int>& Triangles() const { return triangles; }
    const std::vector<UVCoords>& UvCoordsArray() const { return uvCoordsArray; }

    std::vector<ParticleUVPixels> particleUVPixelsArray;

private:
    std::vector<UVCoords> uvCoordsArray;
    Engine::MeshRef mesh;
    std::vector<Engine::Vector3> vertices;
    std::vector<Engine::Vector2> uv;
    std::vector<int> triangles;
    int quadIndex = 0;
    bool updateVertices = false;
    bool updateUV = false;
    bool updateTriangles = false;
};

namespace Engine {
// {"uv00Pixels": [x, y], "uv11Pixels": [x, y]}
template <>
struct FieldCodec<MeshParticleSystem::ParticleUVPixels> {
    static void Read(const Json& v, MeshParticleSystem::ParticleUVPixels& out, LoadContext& ctx);
};
}  // namespace Engine
