#pragma once

namespace engine::physics {

// Routes every allocation of the simulation library through the RecyclingPool. Runs once per
// process, before the first simulation object is made; later calls do nothing.
void UseRecyclingPoolForSimulation();

}  // namespace engine::physics
