#pragma once
// A layer mask in scene data: a number (the bits), or a list of layer names or numbers.

#include "engine/scene/FieldCodec.h"

namespace Effects {

int ReadLayerMask(const Engine::Json& v, Engine::LoadContext& ctx);

}  // namespace Effects
