#pragma once
// Checks for plain records in scene data (a wave, a shield link): an object with only known keys.

#include <initializer_list>

#include "engine/scene/FieldCodec.h"

namespace RecordCodec {

// Fails through `ctx` unless `v` is an object whose keys are all among `keys`.
void Object(const Engine::Json& v, Engine::LoadContext& ctx, std::initializer_list<const char*> keys);

}  // namespace RecordCodec
