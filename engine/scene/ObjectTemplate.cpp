/*
 * Loads stored object trees by name and builds live copies of them. Load keeps each parsed
 * template in a cache, and both Instantiate overloads go through Build, which makes the tree,
 * resolves its references, places the root and hands the objects to the current World. Bad data
 * gives a null result, with the error logged or passed back.
 */
#include "engine/scene/ObjectTemplate.h"

#include <map>

#include "engine/core/JsonFile.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/World.h"

namespace Engine {
namespace {
std::map<std::string, TemplateRef>& Cache() {
    static std::map<std::string, TemplateRef> cache;
    return cache;
}
}  // namespace

TemplateRef ObjectTemplate::Load(const std::string& name, std::string* error) {
    auto& cache = Cache();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    std::string source = "templates/" + name + ".json";
    auto fail = [&](const std::string& problem) {
        if (error != nullptr) *error = source + ": " + problem;
        return TemplateRef();
    };
    if (!Resources::IsSafePath(source)) return fail("not a valid template name");
    Json data;
    std::string problem;
    if (!JsonFile::ReadContent(source, "template", data, problem)) {
        if (error != nullptr) *error = problem;
        return TemplateRef();
    }
    if (!data.is_object()) return fail("a template is one object entry");
    auto made = std::make_shared<const ObjectTemplate>(name, source, std::move(data));
    // Failures are not cached, so a failed name is read again next time. Holders of a TemplateRef
    // keep the template alive after ClearCache.
    cache[name] = made;
    return made;
}

void ObjectTemplate::ClearCache() { Cache().clear(); }

SceneObject* ObjectTemplate::Instantiate(Vector3 position, Transform* parent) const {
    return Build(position, nullptr, parent);
}

SceneObject* ObjectTemplate::Instantiate(Vector3 position, float angle, Transform* parent) const {
    return Build(position, &angle, parent);
}

SceneObject* ObjectTemplate::Build(Vector3 position, const float* angle, Transform* parent) const {
    LoadContext context(source);
    SceneBuilder builder(context);
    SceneObject* root = nullptr;
    try {
        root = builder.Build(data, nullptr);
        // Only the new root is offered, so a path starting with "/" cannot reach objects already
        // in the scene.
        context.ResolveReferences({root});
    } catch (const LoadError& e) {
        Log::Error(e.what());
        return nullptr;
    } catch (const Json::exception& e) {
        Log::Error(context.Where() + ": " + JsonFile::Describe(e));
        return nullptr;
    }
    if (parent != nullptr) root->GetTransform().SetParent(parent, false);
    root->GetTransform().SetPosition(position);
    if (angle != nullptr) root->GetTransform().SetAngle(*angle);
    // Handing over comes last, so the World receives a tree already bound and placed; after a load
    // error it receives nothing.
    World::Current()->Adopt(builder.TakeObjects());
    return root;
}

void FieldCodec<TemplateRef>::Read(const Json& v, TemplateRef& out, LoadContext& ctx) {
    if (v.is_null()) {
        out = nullptr;
        return;
    }
    if (!v.is_string()) ctx.Fail("expected a template name");
    std::string error;
    out = ObjectTemplate::Load(v.get<std::string>(), &error);
    // Failing through the context adds the object and field that asked for the template to the
    // load error.
    if (!out) ctx.Fail(error);
}

}  // namespace Engine
