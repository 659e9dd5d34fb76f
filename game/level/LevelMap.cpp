/*
 * Loads a Tiled map into the running scene in two passes. Reading the map field runs Prepare,
 * which converts the map to entries and tries them out under a temporary object, so errors surface
 * during the scene load. OnCreate then builds the same entries under the real owner, applies the
 * moves and the changes to scene objects, resolves references and hands the new objects to the
 * world. The prepared flag links the passes: without a successful Prepare, OnCreate does nothing.
 */
#include "game/level/LevelMap.h"

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/LoadContext.h"
#include "engine/scene/LoadError.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/tilemap/TiledMap.h"
#include "game/level/LevelValidator.h"

using Engine::Json;
using Engine::LoadContext;
using Engine::LoadError;
using Engine::SceneObject;

namespace {

#ifdef NDEBUG
// With NDEBUG defined the level validator is left out; loading, conversion and the trial build
// still run.
constexpr bool VALIDATE_AT_LOAD = false;
#else
constexpr bool VALIDATE_AT_LOAD = true;
#endif

// Sets the fields of a component entry on `component` ({"type": ..., "<field>": value}).
void ReadFields(const Json& entry, Engine::Component& component, LoadContext& context) {
    // Relies on Fail not returning: registered and reader are dereferenced right after their
    // checks.
    const std::string type = entry["type"].get<std::string>();
    const Engine::ComponentType* registered = Engine::ComponentRegistry::Find(type);
    context.EnterComponent(type);
    if (registered == nullptr) context.Fail("unknown component type");
    for (auto it = entry.begin(); it != entry.end(); ++it) {
        if (it.key() == "type") continue;
        context.EnterField(it.key());
        const Engine::ComponentType::FieldReader* reader = registered->FindField(it.key());
        if (reader == nullptr) context.Fail("no such field (fields: " + registered->FieldNames() + ")");
        (*reader)(component, it.value(), context);
        context.LeaveField();
    }
    context.LeaveComponent();
}

// The live object at a scene path ("/GameHandler/PathfindingLowerLeft").
SceneObject* FindByPath(const std::string& path) {
    // The search starts at 1 to pass the leading slash. The example splits into root "GameHandler"
    // and the rest "PathfindingLowerLeft". If several roots share the name, the search goes on
    // until one has the child; null means none did.
    std::size_t end = path.find('/', 1);
    std::string rootName = path.substr(1, end == std::string::npos ? std::string::npos : end - 1);
    for (const auto& object : Engine::World::Current()->Objects()) {
        if (object->GetTransform().Parent() != nullptr || object->Name() != rootName) continue;
        if (end == std::string::npos) return object.get();
        if (Engine::Transform* found = object->GetTransform().Find(path.substr(end + 1))) return &found->Owner();
    }
    return nullptr;
}

// Puts the objects built under their parent's root under the child of the parent they name.
void ApplyMoves(SceneObject& level, const std::vector<Level::LevelMove>& moves, LoadContext& context) {
    for (const Level::LevelMove& move : moves) {
        // Looked up as each move runs, not in advance, because an earlier move can change the path
        // of a later object.
        Engine::Transform* object = level.GetTransform().Find(move.object);
        Engine::Transform* parent = level.GetTransform().Find(move.newParent);
        context.EnterObject(level.Path() + "/" + move.object, object != nullptr ? &object->Owner() : nullptr);
        if (object == nullptr) context.Fail("the object to move is missing");
        if (parent == nullptr) context.Fail("its parent has no child '" + move.newParent + "' (property parentChild)");
        object->SetParent(parent, true);
    }
}

// Built objects hung under a live object must leave it before they are thrown away.
void Unhang(SceneObject& level, Engine::SceneBuilder& builder) {
    // Only direct children of the level are detached; deeper objects hang from those and go with
    // them.
    for (auto& object : builder.TakeObjects())
        if (object->GetTransform().Parent() == &level.GetTransform()) object->GetTransform().SetParent(nullptr, false);
}

std::vector<SceneObject*> WorldRoots() {
    std::vector<SceneObject*> roots;
    for (const auto& object : Engine::World::Current()->Objects())
        if (object->GetTransform().Parent() == nullptr) roots.push_back(object.get());
    return roots;
}

}  // namespace

// Each stage returns false with its error at the first failure. The member entries is replaced
// only once the model has been built and, if asked for, validated.
bool LevelMap::Prepare(const std::string& levelPath, bool validate, std::string& error) {
    Engine::TiledMap tiled;
    if (!Engine::TiledLoader::Load(map, tiled, error)) return false;
    Level::LevelModel model;
    if (!Level::BuildLevelModel(std::move(tiled), model, error)) return false;
    if (validate) {
        std::vector<std::string> problems = Level::ValidateLevel(model);
        if (!problems.empty()) {
            error = "the level cannot be played through: " + problems[0];
            for (std::size_t i = 1; i < problems.size(); ++i) error += "; " + problems[i];
            return false;
        }
    }
    entries = Level::MakeLevelEntries(model, levelPath);
    // Built once and thrown away: templates, component types and field values are checked now,
    // while the scene load can still fail. References are resolved at creation.
    LoadContext context(map);
    // Named like the real object: "/Game/Level" gives "Level". Without a slash, rfind returns
    // npos, which wraps to 0 when 1 is added and keeps the whole string.
    SceneObject probe(levelPath.substr(levelPath.rfind('/') + 1));
    Engine::SceneBuilder builder(context);
    try {
        for (const Json& entry : entries.children) builder.Build(entry, &probe);
        ApplyMoves(probe, entries.moves, context);
        // The live targets are not looked up in this pass. Field values are read into a newly made
        // component of the same type instead, which is then dropped.
        for (const Level::SceneObjectChange& change : entries.changes) {
            context.EnterObject(change.where, nullptr);
            for (const Json& entry : change.components) {
                const Engine::ComponentType* type = Engine::ComponentRegistry::Find(entry["type"].get<std::string>());
                if (type == nullptr) {
                    context.EnterComponent(entry["type"].get<std::string>());
                    context.Fail("unknown component type");
                }
                std::unique_ptr<Engine::Component> probe = type->Make();
                ReadFields(entry, *probe, context);
            }
        }
    } catch (const LoadError& e) {
        error = e.what();
        // Needed on the failure path as well, since probe is a local object and goes away on
        // return.
        Unhang(probe, builder);
        return false;
    }
    Unhang(probe, builder);
    prepared = true;
    return true;
}

void LevelMap::ApplyChange(const Level::SceneObjectChange& change, LoadContext& context) {
    // Entered twice: first under the map object's description, so that a missing target can be
    // traced to the map, then under the live object itself.
    context.EnterObject(change.where, nullptr);
    SceneObject* target = FindByPath(change.path);
    if (target == nullptr) context.Fail("the scene has no object '" + change.path + "'");
    context.EnterObject(change.path, target);
    Engine::Vector3 origin = GetTransform().Position();
    Engine::Transform& t = target->GetTransform();
    // The place is relative to the level object and z is kept: a level at (10, 0) and a change of
    // (3, 2) put a target with z -1 at (13, 2, -1).
    t.SetPosition({origin.x + change.position.x, origin.y + change.position.y, t.Position().z});
    for (const Json& entry : change.components) {
        const std::string type = entry["type"].get<std::string>();
        Engine::Component* component = nullptr;
        for (const auto& c : target->Components())
            if (type == c->TypeName()) component = c.get();
        // Unlike a placed object, a scene object gets no new components from the map; the type has
        // to be there already.
        if (component == nullptr) context.Fail("the scene object has no " + type + " component to set");
        ReadFields(entry, *component, context);
    }
}

void LevelMap::OnCreate() {
    if (!prepared) return;
    LoadContext context(map);
    Engine::SceneBuilder builder(context);
    try {
        for (const Json& entry : entries.children) builder.Build(entry, &Owner());
        ApplyMoves(Owner(), entries.moves, context);
        for (const Level::SceneObjectChange& change : entries.changes) ApplyChange(change, context);
        // Resolved last, because references are written with the paths that hold after the moves.
        // It covers all roots, since a changed scene object may refer to a placed one.
        context.ResolveReferences(WorldRoots());
    } catch (const LoadError& e) {
        Engine::Log::Error(std::string("LevelMap: ") + e.what());
        Unhang(Owner(), builder);
        return;
    }
    // The builder holds the objects until this point, so a failure above can still take them back
    // out of the level.
    Engine::World::Current()->Adopt(builder.TakeObjects());
}

void LevelMap::Register() {
    Engine::ComponentRegistry::Register<LevelMap>().Custom("map", [](LevelMap& level, const Json& v, LoadContext& ctx) {
        // The path is stored first because Prepare loads from the member. A failed Prepare becomes
        // a failure of this field and so of the scene load.
        Engine::FieldCodec<std::string>::Read(v, level.map, ctx);
        std::string error;
        SceneObject* object = ctx.CurrentObject();
        if (!level.Prepare(object != nullptr ? object->Path() : "", VALIDATE_AT_LOAD, error)) ctx.Fail(error);
    });
}
