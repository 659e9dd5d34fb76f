/*
 * Builds ray cast masks by clearing layer bits from the full mask, reading the layer numbers from
 * GameAssets on each call.
 */
#include "game/enemies/EnemyRayMasks.h"

#include "engine/physics/Physics2D.h"
#include "game/assets/GameAssets.h"

namespace {
// The mask keeps the shift within 0 to 31: layer 3 gives 8, and 33 wraps to 2.
int Bit(int layer) { return 1 << (layer & 31); }
}  // namespace

namespace EnemyRayMasks {

int Sight() {
    const GameAssets& a = *GameAssets::i();
    return Engine::Physics2D::ALL_LAYERS & ~Bit(a.enemyLayer) & ~Bit(a.ignoreRaycastLayer) & ~Bit(a.shieldLayer);
}

int AimLine() { return Sight() & ~Bit(GameAssets::i()->playerLayer); }

int ChargeSight() {
    const GameAssets& a = *GameAssets::i();
    return Engine::Physics2D::ALL_LAYERS & ~Bit(a.enemyLayer) & ~Bit(a.ignoreRaycastLayer);
}

int PlayerOnly() { return Bit(GameAssets::i()->playerLayer); }

}  // namespace EnemyRayMasks
