#include "game/registry/GameRegistry.h"

#include "game/animation/rigs/AnimationComponents.h"
#include "game/effects/EffectsComponents.h"
#include "game/flow/FlowComponents.h"
#include "game/flow/GameAssets.h"
#include "game/kit/KitComponents.h"
#include "game/samples/animation/AnimationShowcase.h"
#include "game/samples/effects/EffectsShowcase.h"

void RegisterGameComponents() {
    Quillfen::Utils::RegisterKitComponents();
    RegisterFlowComponents();
    GameAssets::Register();
    RegisterAnimationComponents();
    RegisterEffectsComponents();
    RegisterEffectsSampleComponents();
    AnimationShowcase::Register();
}
