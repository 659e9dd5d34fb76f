/*
 * Supplies the kit's shared sprites and material on demand. The first call to i() in a scene loads
 * and instantiates the template, and later calls return that copy from the scene-local slot while
 * it lives. A failed load sets a flag there, so the scene neither retries nor logs again, and
 * callers must handle null.
 */
#include "game/kit/Assets.h"

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneObject.h"

namespace Quillfen {

Engine::SceneLocal<Assets::Copy> Assets::_i;

Assets* Assets::i() {
    Copy& c = *_i;
    if (!c.copy && !c.missing) {
        std::string error;
        Engine::TemplateRef resource = Engine::ObjectTemplate::Load("QuillfenAssets", &error);
        if (!resource) {
            // Said once per scene: the bars of this scene go without.
            Engine::Log::Error("QuillfenAssets: " + error);
            c.missing = true;
            return nullptr;
        }
        Engine::SceneObject* copy = resource->Instantiate(Engine::Vector3{});
        c.copy = copy != nullptr ? copy->GetComponent<Assets>() : nullptr;
    }
    return c.copy.Get();
}

void Assets::OnCreate() {
    // A sprite supplied by the template data wins; the fallback fills only an empty field.
    if (s_White == nullptr) s_White = Engine::Sprite::WholeTexture(Engine::Texture::White(), 1.0f);
}

void Assets::Register() {
    Engine::ComponentRegistry::Register<Assets>()
        .Field("s_White", &Assets::s_White)
        .Field("s_Circle", &Assets::s_Circle)
        .Field("m_White", &Assets::m_White);
}

}  // namespace Quillfen
