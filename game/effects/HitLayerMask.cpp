/*
 * Turns a layer mask from scene data into bits. List entries are combined with OR, so their order
 * and repeats do not matter, and an empty list gives 0.
 */
#include "game/effects/HitLayerMask.h"

#include "engine/scene/Layers.h"

namespace Effects {

int ReadLayerMask(const Engine::Json& v, Engine::LoadContext& ctx) {
    if (v.is_number_integer()) return v.get<int>();
    if (!v.is_array()) ctx.Fail("expected a layer mask: a number or a list of layer names");
    int mask = 0;
    for (const Engine::Json& entry : v) {
        Engine::LayerField layer;
        Engine::FieldCodec<Engine::LayerField>::Read(entry, layer, ctx);
        mask |= Engine::Layers::Mask(layer.value);
    }
    return mask;
}

}  // namespace Effects
