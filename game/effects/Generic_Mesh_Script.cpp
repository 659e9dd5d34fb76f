/*
 * Keeps quads in arrays of its own and copies them to the mesh on a timer. Static calls find a
 * script by mesh name and pass on to its member functions; adds and updates both go through
 * WriteSlot, which fills the slot's part of the arrays and sets flags that OnLateUpdate clears
 * after uploading. Setup must run before any write, since it sizes the arrays. After a handover,
 * calls by name reach the new mesh.
 */
#include "game/effects/Generic_Mesh_Script.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

using Engine::Vector2;
using Engine::Vector3;

namespace {
constexpr float UPDATE_RATE = 0.033f;
constexpr float FIRST_UPLOAD_DELAY = 0.1f;
constexpr int MAX_RENAME_TRIES = 999;

// A child of `parent` (or a root object when there is no parent) with that name exists.
bool NameTaken(Engine::Transform* parent, const std::string& name) {
    if (parent != nullptr) return parent->Find(name) != nullptr;
    // Root objects have no parent to search, so the whole scene is scanned; objects already due
    // for destruction do not block a name.
    for (const auto& object : Engine::World::Current()->Objects())
        if (object->GetTransform().Parent() == nullptr && object->Name() == name && !object->IsDestroyRequested()) return true;
    return false;
}
}  // namespace

const std::array<QuadMath::Rotation, Generic_Mesh_Script::ROTATION_TABLE_SIZE>& Generic_Mesh_Script::CachedRotations() {
    static const auto table = [] {
        std::array<QuadMath::Rotation, ROTATION_TABLE_SIZE> made;
        for (int k = 0; k < ROTATION_TABLE_SIZE; ++k) made[static_cast<std::size_t>(k)] = QuadMath::Rotation::Degrees(static_cast<float>(k));
        return made;
    }();
    return table;
}

// An angle of -450 becomes -90 after one turn is added, is still -90 after the remainder, and the
// last step makes it 270; 359.6 rounds to 360 and folds to 0.
int Generic_Mesh_Script::RotationIndex(float angle) {
    if (angle < 0) angle += 360.0f;
    int k = Engine::MathUtil::RoundToInt(angle) % ROTATION_TABLE_SIZE;
    return k < 0 ? k + ROTATION_TABLE_SIZE : k;
}

const QuadMath::Rotation& Generic_Mesh_Script::GetRotation(float angle) {
    return CachedRotations()[static_cast<std::size_t>(RotationIndex(angle))];
}

void Generic_Mesh_Script::Register() {
    Engine::ComponentRegistry::Register<Generic_Mesh_Script>()
        .Field("amtMax", &Generic_Mesh_Script::amtMax)
        .Field("UVTextureSize", &Generic_Mesh_Script::UVTextureSize)
        .Field("spawnNewMeshWhenFull", &Generic_Mesh_Script::spawnNewMeshWhenFull)
        .Field("UVList", &Generic_Mesh_Script::UVList)
        .Field("particles", &Generic_Mesh_Script::particles)
        .Field("destroy", &Generic_Mesh_Script::destroy)
        .Custom("bounds", [](Generic_Mesh_Script& script, const Engine::Json& v, Engine::LoadContext& ctx) {
            if (!v.is_object() || !v.contains("center") || !v.contains("size")) ctx.Fail("expected {\"center\": [x, y, z], \"size\": [x, y, z]}");
            Engine::FieldCodec<Vector3>::Read(v["center"], script.bounds.center, ctx);
            Engine::FieldCodec<Vector3>::Read(v["size"], script.bounds.size, ctx);
        });
}

Generic_Mesh_Script* Generic_Mesh_Script::GetMeshScript(std::string_view meshName) {
    auto found = dictionary->find(meshName);
    Generic_Mesh_Script* script = found != dictionary->end() ? found->second.Get() : nullptr;
    if (script == nullptr) Engine::Log::Error("Generic_Mesh_Script: no mesh named " + std::string(meshName));
    return script;
}

// Gives the slot the next add will write, so a caller reads it before adding if it wants to update
// that quad later.
int Generic_Mesh_Script::GetIndex(std::string_view meshName) {
    Generic_Mesh_Script* script = GetMeshScript(meshName);
    return script != nullptr ? script->index : 0;
}

void Generic_Mesh_Script::AddGeneric(std::string_view meshName, Vector3 pos, float rot, int material, float offset, Vector3 baseDir,
                                     bool skewed) {
    if (Generic_Mesh_Script* script = GetMeshScript(meshName)) script->addGeneric(pos, rot, material, offset, baseDir, skewed);
}

void Generic_Mesh_Script::UpdateGeneric(std::string_view meshName, int slot, Vector3 pos, float rot, int material, float offset,
                                        Vector3 baseDir, bool skewed) {
    if (Generic_Mesh_Script* script = GetMeshScript(meshName)) script->updateGeneric(slot, pos, rot, material, offset, baseDir, skewed);
}

void Generic_Mesh_Script::UpdateUV(std::string_view meshName, int ind, int material) {
    if (Generic_Mesh_Script* script = GetMeshScript(meshName)) script->updateUV(ind, material);
}

// Fills the rotation table up front, so the first quad does not pay for it. A copy made by
// HandOverToFreshMesh stops at the destroy check, because its fields are not filled in yet; it
// gets its Setup call later.
void Generic_Mesh_Script::OnCreate() {
    CachedRotations();
    if (destroy) return;
    Setup();
}

void Generic_Mesh_Script::Setup() {
    (*dictionary)[Owner().Name()] = this;
    auto slots = static_cast<std::size_t>(std::max(amtMax, 0));
    mesh = std::make_shared<Engine::Mesh>();
    mesh->MarkDynamic();
    vertices.assign(4 * slots, Vector3{});
    uvs.assign(4 * slots, Vector2{});
    // All indices 0 give triangles without area, so slots not yet written draw nothing.
    triangles.assign(6 * slots, 0);
    mesh->SetVertices(vertices);
    mesh->SetUv(uvs);
    mesh->SetTriangles(triangles);
    presetUV.clear();
    // Presets are flattened to four entries each and scaled to texture fractions: a corner at 64
    // with a UVTextureSize of 256 becomes 0.25.
    for (const UVVectors& preset : UVList) {
        for (Vector2 corner : {preset.Vector_1, preset.Vector_2, preset.Vector_3, preset.Vector_4})
            presetUV.push_back({corner.x / UVTextureSize.x, corner.y / UVTextureSize.y});
    }
    mesh->SetBounds(bounds);
    if (auto* filter = Owner().GetComponent<Engine::MeshFilter>()) filter->mesh = mesh;
    updateRate = UPDATE_RATE;
    // The first upload comes 0.1 to 0.133 s after setup; the random part spreads out the uploads
    // of meshes created together.
    timer = Engine::Random::Shared().Range(0.0f, UPDATE_RATE) + FIRST_UPLOAD_DELAY;
}

void Generic_Mesh_Script::OnDestroy() {
    // Only this script's names: the other meshes keep serving their callers.
    std::erase_if(*dictionary, [this](const auto& entry) { return entry.second.Get() == this; });
    vertices = {};
    uvs = {};
    triangles = {};
}

// A slot outside the ring is ignored. Unskewed, baseDir is a corner vector, turned in steps of 90
// degrees to make a square; skewed, its x and y are the half-extents of a rectangle turned as a
// whole. The corner order must keep matching the presets and the index pattern below.
void Generic_Mesh_Script::WriteSlot(int slot, Vector3 pos, float rot, int material, Vector3 baseDir, bool skewed) {
    if (slot < 0 || slot >= amtMax) return;
    auto v = static_cast<std::size_t>(4 * slot);
    if (!skewed) {
        vertices[v + 0] = pos + GetRotation(rot - 270.0f).Apply(baseDir);
        vertices[v + 1] = pos + GetRotation(rot - 180.0f).Apply(baseDir);
        vertices[v + 2] = pos + GetRotation(rot - 90.0f).Apply(baseDir);
        vertices[v + 3] = pos + GetRotation(rot).Apply(baseDir);
    } else {
        const QuadMath::Rotation& r = GetRotation(rot);
        vertices[v + 0] = pos + r.Apply({-baseDir.x, baseDir.y, 0});
        vertices[v + 1] = pos + r.Apply({-baseDir.x, -baseDir.y, 0});
        vertices[v + 2] = pos + r.Apply({baseDir.x, -baseDir.y, 0});
        vertices[v + 3] = pos + r.Apply(baseDir);
    }
    updateUV(slot, material);
    auto t = static_cast<std::size_t>(6 * slot);
    // Slot 2 owns vertices 8 to 11, and its indices become 8, 11, 9 and 9, 11, 10: two triangles
    // sharing the edge from 9 to 11.
    int first = 4 * slot;
    const int order[6] = {0, 3, 1, 1, 3, 2};
    for (std::size_t k = 0; k < 6; ++k) triangles[t + k] = first + order[k];
    update = true;
}

// With amtMax at 0 or less the first check returns, which also keeps the modulo from dividing by
// zero. With 15000 slots, index 14999 wraps to 0; without a handover, further adds overwrite the
// oldest slots.
void Generic_Mesh_Script::addGeneric(Vector3 pos, float rot, int material, float /*offset*/, Vector3 baseDir, bool skewed) {
    if (index >= amtMax) return;
    WriteSlot(index, pos, rot, material, baseDir, skewed);
    index = (index + 1) % amtMax;
    if (index == 0 && spawnNewMeshWhenFull) HandOverToFreshMesh();
}

void Generic_Mesh_Script::updateGeneric(int slot, Vector3 pos, float rot, int material, float /*offset*/, Vector3 baseDir,
                                        bool skewed) {
    WriteSlot(slot, pos, rot, material, baseDir, skewed);
}

// Flags only the texture coordinates, so the upload can skip vertices and triangles. The material
// is clamped to the presets: 7 with three presets uses preset 2, entries 8 to 11. Without presets
// the coordinates stay as they are.
void Generic_Mesh_Script::updateUV(int ind, int material) {
    if (ind < 0 || ind >= amtMax || presetUV.empty()) return;
    int presets = static_cast<int>(presetUV.size() / 4);
    auto from = static_cast<std::size_t>(4 * std::clamp(material, 0, presets - 1));
    auto to = static_cast<std::size_t>(4 * ind);
    for (std::size_t k = 0; k < 4; ++k) uvs[to + k] = presetUV[from + k];
    updateUvs = true;
}

// Moves the name to a new object and leaves this one with its full mesh. This script keeps
// running, so its last quads still reach the screen through its own OnLateUpdate.
void Generic_Mesh_Script::HandOverToFreshMesh() {
    Engine::SceneObject& old = Owner();
    const std::string name = old.Name();
    Engine::Transform* parent = old.GetTransform().Parent();
    Engine::SceneObject* fresh = Engine::SceneObject::Create(name, parent);
    fresh->GetTransform().SetLocalPosition(old.GetTransform().LocalPosition());
    fresh->AddComponent<Engine::MeshFilter>();
    auto* renderer = fresh->AddComponent<Engine::MeshRenderer>();
    if (auto* oldRenderer = old.GetComponent<Engine::MeshRenderer>()) {
        renderer->SetSharedMaterial(oldRenderer->SharedMaterial());
        renderer->sortingOrder = oldRenderer->sortingOrder;
    }
    auto* script = fresh->AddComponent<Generic_Mesh_Script>();
    script->bounds = bounds;
    script->amtMax = amtMax;
    script->UVTextureSize = UVTextureSize;
    script->UVList = UVList;
    script->spawnNewMeshWhenFull = spawnNewMeshWhenFull;
    (*dictionary)[name] = script;

    // The fresh object was made under the same parent: only numbers no other child uses count.
    fresh->SetName("");
    // The old object takes the first free number from 2 up, so Mesh_Blood_3 if Mesh_Blood_2 is
    // taken. If all 999 candidates are taken, it keeps its name.
    for (int n = 2; n < 2 + MAX_RENAME_TRIES; ++n) {
        std::string candidate = name + "_" + std::to_string(n);
        if (NameTaken(parent, candidate)) continue;
        old.SetName(candidate);
        break;
    }
    // The name must be back before Setup, which registers the script under its owner's name.
    fresh->SetName(name);
    script->destroy = false;
    script->Setup();
}

// An inert script has no mesh and stops here. Writes made between two uploads are collected by the
// flags, so many of them cost one upload.
void Generic_Mesh_Script::OnLateUpdate() {
    if (!mesh) return;
    timer -= Engine::Time::DeltaTime();
    if (timer > 0.0f) return;
    timer = updateRate;
    if (update) {
        mesh->SetVertices(vertices);
        mesh->SetTriangles(triangles);
        mesh->SetUv(uvs);
        update = false;
        updateUvs = false;
    } else if (updateUvs) {
        mesh->SetUv(uvs);
        updateUvs = false;
    }
}

// Names and targets are paired by position, so both lists must keep the same order.
void Engine::FieldCodec<UVVectors>::Read(const Json& v, UVVectors& out, LoadContext& ctx) {
    if (!v.is_object()) ctx.Fail("expected {\"Vector_1\": [u, v], ... \"Vector_4\": [u, v]}");
    Vector2* corners[4] = {&out.Vector_1, &out.Vector_2, &out.Vector_3, &out.Vector_4};
    const char* names[4] = {"Vector_1", "Vector_2", "Vector_3", "Vector_4"};
    for (int k = 0; k < 4; ++k) {
        if (!v.contains(names[k])) ctx.Fail(std::string("missing ") + names[k]);
        FieldCodec<Vector2>::Read(v[names[k]], *corners[k], ctx);
    }
}
