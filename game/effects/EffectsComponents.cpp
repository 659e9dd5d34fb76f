/*
 * Puts the effect components into the engine's component registry by calling each class's own
 * Register, so that scene data can name them. The classes register nothing by themselves here, so
 * a new effect component needs its own call in this list.
 */
#include "game/effects/EffectsComponents.h"

#include "game/effects/BloodParticleSystemHandler.h"
#include "game/effects/DamagePopup.h"
#include "game/effects/DirtParticleSystemHandler.h"
#include "game/effects/FlyingBody.h"
#include "game/effects/FootprintParticleSystemHandler.h"
#include "game/effects/Generic_Mesh_Script.h"
#include "game/effects/MaterialTintColor.h"
#include "game/effects/MeshParticleSystem.h"
#include "game/effects/ShellParticleSystemHandler.h"

void RegisterEffectsComponents() {
    MeshParticleSystem::Register();
    BloodParticleSystemHandler::Register();
    ShellParticleSystemHandler::Register();
    DirtParticleSystemHandler::Register();
    FootprintParticleSystemHandler::Register();
    Generic_Mesh_Script::Register();
    DamagePopup::Register();
    FlyingBody::Register();
    MaterialTintColor::Register();
}
