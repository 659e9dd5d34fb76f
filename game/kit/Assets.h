#pragma once
// The kit's own small asset registry: the plain white sprite world bars are made of, a circle and a
// white material. It is the object template "QuillfenAssets"; Assets::i() keeps one copy in the
// current scene and loads it again once that copy is gone; a missing resource is reported once per scene.

#include "engine/core/SceneState.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Quillfen {

class Assets : public Engine::Component {
    ROLLFIRE_COMPONENT(Assets)
public:
    // Null (error logged) when the template is missing or bad.
    static Assets* i();
    static void Register();

    // Without a white sprite in the data, the engine's white texel as a sprite one world unit square,
    // so that a bar's scale is its size in world units.
    void OnCreate() override;

    Engine::SpriteRef s_White;
    Engine::SpriteRef s_Circle;
    Engine::MaterialRef m_White;

private:
    // The copy of the current scene, or the note that the resource is missing.
    struct Copy {
        Engine::Ref<Assets> copy;
        bool missing = false;
    };
    static Engine::SceneLocal<Copy> _i;
};

}  // namespace Quillfen
