/*
 * Translates the engine's platform name into the flag that items are filtered by, remembering the
 * last flag found for names without one.
 */
#include "viewsystem/ViewPlatform.h"

#include "engine/app/Application.h"

namespace vs {

// Names are compared exactly, including case and the space in the store player names.
std::optional<PlatformOption> ViewPlatform::FromPlatformName(std::string_view platformName) {
  if (platformName == "iOS") return PlatformOption::iOS;
  if (platformName == "tvOS") return PlatformOption::tvOS;
  if (platformName == "Android") return PlatformOption::Android;
  // The Windows store players, one per processor.
  if (platformName == "UWP ARM" || platformName == "UWP x64" || platformName == "UWP x86") {
    return PlatformOption::UWP;
  }
  return std::nullopt;
}

PlatformOption ViewPlatform::platform() {
  if (const auto mapped = FromPlatformName(engine::Application::platform())) current_ = *mapped;
  return current_;
}

}  // namespace vs
