/*
 * Starts from the engine's default navigation and replaces only its mode, leaving the other
 * settings at their defaults.
 */
#include "viewsystem/ViewSystemComponentData.h"

namespace vs {

engine::Navigation ViewElementNavigationData::navigation() const {
  engine::Navigation result = engine::Navigation::defaultNavigation();
  result.mode = mode;
  return result;
}

}  // namespace vs
