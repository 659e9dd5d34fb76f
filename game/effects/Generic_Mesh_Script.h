#pragma once
// Named quad meshes ("Mesh_Top", "Mesh_Blood", "Mesh_Dirt"): each scene object with this script owns
// one mesh of `amtMax` quad slots written as a ring, and registers under its object's name. When
// the ring wraps, a mesh with spawnNewMeshWhenFull hands over to a fresh copy of its object and
// keeps the full one on screen (renamed "<name>_<n>"). Rotations come from a table of 360 whole
// degrees; the mesh is uploaded at most every `updateRate` seconds, and only when something changed.
// The registry belongs to the scene (scene state); a destroyed script takes only its own names out.

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SceneState.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/Ref.h"
#include "game/effects/QuadMath.h"

// Texture coordinates of a quad's four corners in vertex order, in units of UVTextureSize.
struct UVVectors {
    Engine::Vector2 Vector_1;
    Engine::Vector2 Vector_2;
    Engine::Vector2 Vector_3;
    Engine::Vector2 Vector_4;
};

class Generic_Mesh_Script : public Engine::Component {
    ROLLFIRE_COMPONENT(Generic_Mesh_Script)
public:
    static constexpr int ROTATION_TABLE_SIZE = 360;

    static void Register();

    // Lookups by mesh name; a name that is not registered logs an error and does nothing
    // (GetMeshScript returns null, GetIndex 0).
    static Generic_Mesh_Script* GetMeshScript(std::string_view meshName);
    static int GetIndex(std::string_view meshName);
    static void AddGeneric(std::string_view meshName, Engine::Vector3 pos, float rot, int material, float offset,
                           Engine::Vector3 baseDir, bool skewed);
    static void UpdateGeneric(std::string_view meshName, int index, Engine::Vector3 pos, float rot, int material, float offset,
                              Engine::Vector3 baseDir, bool skewed);
    static void UpdateUV(std::string_view meshName, int ind, int material);

    // The table entry for an angle: negative angles count from 360, then the nearest whole degree
    // (halves to even), folded into 0…359.
    static int RotationIndex(float angle);
    static const QuadMath::Rotation& GetRotation(float angle);

    void addGeneric(Engine::Vector3 pos, float rot, int material, float offset, Engine::Vector3 baseDir, bool skewed);
    void updateGeneric(int index, Engine::Vector3 pos, float rot, int material, float offset, Engine::Vector3 baseDir, bool skewed);
    void updateUV(int ind, int material);

    void OnCreate() override;
    void OnLateUpdate() override;
    void OnDestroy() override;

    int Index() const { return index; }
    bool NeedsUpload() const { return update || updateUvs; }
    const Engine::MeshRef& GetMesh() const { return mesh; }
    const std::vector<Engine::Vector3>& Vertices() const { return vertices; }
    const std::vector<Engine::Vector2>& Uvs() const { return uvs; }
    const std::vector<int>& Triangles() const { return triangles; }

    // Scene data.
    Engine::Bounds bounds{Engine::Vector3{}, Engine::Vector3{10000, 10000, 10000}};
    int amtMax = 15000;
    Engine::Vector2 UVTextureSize{1, 1};
    bool spawnNewMeshWhenFull = false;
    std::vector<UVVectors> UVList;
    float updateRate = 0.033f;
    std::string particles;
    // While set at creation the script stays inert: no registration, no mesh.
    bool destroy = true;
    // Seconds to the next upload.
    float timer = 0.1f;

private:
    using Registry = std::map<std::string, Engine::Ref<Generic_Mesh_Script>, std::less<>>;
    static Engine::SceneLocal<Registry> dictionary;
    static const std::array<QuadMath::Rotation, ROTATION_TABLE_SIZE>& CachedRotations();

    // Registers the script and makes its mesh (the creation step, also run for a handed-over copy).
    void Setup();
    void WriteSlot(int slot, Engine::Vector3 pos, float rot, int material, Engine::Vector3 baseDir, bool skewed);
    void HandOverToFreshMesh();

    Engine::MeshRef mesh;
    std::vector<Engine::Vector3> vertices;
    std::vector<Engine::Vector2> uvs;
    std::vector<int> triangles;
    std::vector<Engine::Vector2> presetUV;
    int index = 0;
    bool update = false;
    bool updateUvs = false;
};

inline Engine::SceneLocal<Generic_Mesh_Script::Registry> Generic_Mesh_Script::dictionary;

namespace Engine {
// {"Vector_1": [u, v], "Vector_2": [u, v], "Vector_3": [u, v], "Vector_4": [u, v]}
template <>
struct FieldCodec<UVVectors> {
    static void Read(const Json& v, UVVectors& out, LoadContext& ctx);
};
}  // namespace Engine
