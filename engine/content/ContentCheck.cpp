/*
 * Finds content that loads but cannot be built, by building all of it once in a scratch world. The
 * loader fills the report with scene and template names and its own problems; BuildScenes and
 * InstantiateTemplates then go through those names and add to the same report. Each name has its
 * own try block, so one failure does not hide the next.
 */
#include "engine/content/ContentCheck.h"

#include <exception>

#include "engine/assets/Assets.h"
#include "engine/content/ContentBuildError.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/ContentPlan.h"
#include "engine/core/World.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

std::string FileOf(const std::map<std::string, std::string, std::less<>>& files,
                   const std::string& name) {
  // A name with no known file is reported under the name itself.
  const auto found = files.find(name);
  return found != files.end() ? found->second : name;
}

void BuildScenes(World& world, const content::ContentCatalog& catalog, ContentReport& report) {
  for (const std::string& name : report.scenes) {
    try {
      world.scenes().BuildUnloaded(name);
    } catch (const ContentBuildError& error) {
      // These problems already carry their file and path, so they are added as they are. Other
      // exceptions have neither and are put at "$", the whole document.
      report.problems.insert(report.problems.end(), error.problems().begin(),
                             error.problems().end());
    } catch (const std::exception& error) {
      report.problems.push_back({FileOf(catalog.sceneFiles, name), "$", error.what()});
    }
  }
}

void InstantiateTemplates(World& world, const content::ContentCatalog& catalog,
                          ContentReport& report) {
  // A local scene: the copies made under holder last no longer than this function.
  Scene scratch("Content check");
  Transform& holder = scratch.CreateRoot("Templates").transform();
  for (const std::string& name : report.templates) {
    try {
      SceneObject::Instantiate(*world.assets().FindTemplate(name), &holder);
    } catch (const std::exception& error) {
      report.problems.push_back({FileOf(catalog.templateFiles, name), "$",
                                 std::string("cannot be instantiated: ") + error.what()});
    }
  }
}

}  // namespace

ContentReport CheckContent(World& world, const std::filesystem::path& directory,
                           const TypeRegistry& registry) {
  ContentLoader loader(world, registry);
  ContentReport report = loader.LoadDirectory(directory);
  CheckBuilds(world, loader, report);
  return report;
}

void CheckBuilds(World& scratch, const ContentLoader& loader, ContentReport& report) {
  BuildScenes(scratch, loader.catalog(), report);
  InstantiateTemplates(scratch, loader.catalog(), report);
}

}  // namespace engine
