#pragma once

namespace game {

// The kinds of flying particle; indexes TrailParticlePool::trailSets.
enum class TrailType { Coin = 0, Key = 1 };

}  // namespace game
