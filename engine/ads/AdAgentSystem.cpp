/*
 * Passes each frame's unscaled time to the agent, then lets the drawn screen follow the state that
 * results.
 */
#include "engine/ads/AdAgentSystem.h"

#include "engine/ads/AdAgent.h"
#include "engine/core/World.h"

namespace engine {

AdAgentSystem::~AdAgentSystem() {
  AdAgent::Instance().Reset();
}

void AdAgentSystem::OnInput() {
  AdAgent::Instance().Advance(World::Get().clock().unscaledDeltaTime());
}

void AdAgentSystem::OnAfterLateStep() {
  screen_.Update(AdAgent::Instance());
}

}  // namespace engine
