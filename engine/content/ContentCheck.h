#pragma once

#include <filesystem>

#include "engine/content/ContentReport.h"

namespace engine {

class ContentLoader;
class TypeRegistry;
class World;

// Loads a content folder into a scratch World (a fresh one, current, that nothing else uses or
// steps) and builds everything in it the way the game would, with no hook running: every scene
// is built without being loaded, every template is instantiated into a scene that is never
// loaded. So a value the game's own code refuses is found here, not by the player. Every
// problem of every file is reported.
ContentReport CheckContent(World& scratch, const std::filesystem::path& directory,
                           const TypeRegistry& registry);

// The building half of the check, after a load by `loader` into `scratch`: builds the report's
// scenes and instantiates its templates, adding every problem met to the report.
void CheckBuilds(World& scratch, const ContentLoader& loader, ContentReport& report);

}  // namespace engine
