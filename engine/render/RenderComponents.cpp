/*
 * Binds scene-data keys to members of the render components, so that JSON can fill them in. Plain
 * members go through Field, while values that need a setter or a conversion go through Custom
 * lambdas. RegisterRenderer binds what the renderers share and hands back the binder, to which the
 * caller chains the type's own fields. The EnumNames specialisations supply the names of the two
 * text enums.
 */
#include "engine/render/RenderComponents.h"

#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/scene/ComponentRegistry.h"

namespace Engine {

namespace {
constexpr const char* ANCHOR_NAMES[] = {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                                        "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"};
constexpr const char* ALIGNMENT_NAMES[] = {"Left", "Center", "Right"};
}  // namespace

template <>
struct EnumNames<TextAnchor> {
    static constexpr const char* const* NAMES = ANCHOR_NAMES;
    // NAMES is a bare pointer that has lost the array's length, so COUNT must be kept equal to the
    // nine entries of ANCHOR_NAMES by hand.
    static constexpr int COUNT = 9;
};

template <>
struct EnumNames<TextAlignment> {
    static constexpr const char* const* NAMES = ALIGNMENT_NAMES;
    // Must match the length of ALIGNMENT_NAMES in the same way.
    static constexpr int COUNT = 3;
};

namespace {
// The fields every renderer has.
template <typename T>
TypeBinder<T> RegisterRenderer() {
    TypeBinder<T> binder = ComponentRegistry::Register<T>();
    binder.Field("sortingOrder", &RendererComponent::sortingOrder)
        .Custom("material", [](T& renderer, const Json& v, LoadContext& ctx) {
            // Read into a local and passed to the setter, because SetSharedMaterial also resets
            // the flag that marks the material as the renderer's own copy.
            MaterialRef material;
            FieldCodec<MaterialRef>::Read(v, material, ctx);
            renderer.SetSharedMaterial(std::move(material));
        });
    return binder;
}
}  // namespace

void RegisterRenderComponents() {
    ComponentRegistry::Register<Camera>()
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("clearColor", &Camera::clearColor)
        .Field("depth", &Camera::depth)
        .Field("main", &Camera::main)
        .Custom("rect", [](Camera& camera, const Json& v, LoadContext& ctx) {
            // The four numbers go into camera.rect in the order they are written.
            float f[4] = {0, 0, 1, 1};
            ReadFloats(v, f, 4, 4, ctx);
            camera.rect = {f[0], f[1], f[2], f[3]};
        });
    RegisterRenderer<SpriteRenderer>()
        .Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY);
    // No fields are bound for this type.
    ComponentRegistry::Register<MeshFilter>();
    RegisterRenderer<MeshRenderer>();
    RegisterRenderer<WorldText>()
        .Field("text", &WorldText::text)
        .Field("fontSize", &WorldText::fontSize)
        .Field("characterSize", &WorldText::characterSize)
        .Field("color", &WorldText::color)
        .Field("anchor", &WorldText::anchor)
        .Field("alignment", &WorldText::alignment)
        .Field("bold", &WorldText::bold)
        .Field("lineSpacing", &WorldText::lineSpacing);
    ComponentRegistry::Register<Animator>()
        .Field("speed", &Animator::speed)
        .Custom("controller", [](Animator& animator, const Json& v, LoadContext& ctx) {
            // A string names a controller to load; any other value is parsed as a controller
            // written inline.
            if (v.is_string()) {
                std::string error;
                auto controller = AnimatorController::Load(v.get<std::string>(), &error);
                if (controller == nullptr) ctx.Fail(error);
                animator.SetController(std::move(controller));
                return;
            }
            animator.SetController(AnimatorController::Parse(v, ctx));
        });
}

}  // namespace Engine
