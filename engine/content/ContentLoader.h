#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/content/ContentReport.h"

namespace engine {

class TypeRegistry;
class World;

namespace content {
class ContentBuilder;
struct ContentCatalog;
struct DocumentPlan;
}  // namespace content

// Loads JSON content (engine/content/README.md) into a World: templates and data assets into
// its asset store, scenes as sources of its scene manager (built when loaded). Every file is
// checked whole first: a file with a problem loads nothing, and so does a file depending on
// it. Nothing it reads can crash it; every problem is reported with the file, the JSON path
// and the reason. Use it with the World current (nested templates are copied through it).
// A scene is built each time it loads; when a value is refused then (a setter of the game's
// own code says no), the load fails with every problem and nothing of the scene stays.
class ContentLoader {
 public:
  ContentLoader(World& world, const TypeRegistry& registry);
  ~ContentLoader();
  ContentLoader(const ContentLoader&) = delete;
  ContentLoader& operator=(const ContentLoader&) = delete;

  // Every *.json file below `directory`, in path order, as one load.
  ContentReport LoadDirectory(const std::filesystem::path& directory);
  // These files as one load; they may refer to each other and to what loaded before.
  ContentReport LoadFiles(const std::vector<std::filesystem::path>& files);
  // One document given as text, named `file` in its problems.
  ContentReport LoadText(const std::string& file, std::string_view text);
  // Documents given as (file name, text) pairs, as one load.
  ContentReport LoadTexts(const std::vector<std::pair<std::string, std::string>>& texts);

  // What the loads so far made, by name: the templates' local ids and files.
  const content::ContentCatalog& catalog() const { return *catalog_; }

 private:
  void Commit(const std::vector<const content::DocumentPlan*>& documents, ContentReport& report);
  void CommitTemplate(const content::DocumentPlan& plan, content::ContentBuilder& builder,
                      ContentReport& report);
  void RegisterScene(const content::DocumentPlan& plan);
  // Adds the builder's problems to the report; true when there were none.
  static bool Kept(const content::ContentBuilder& builder, ContentReport& report);

  World& world_;
  const TypeRegistry& registry_;
  std::shared_ptr<content::ContentCatalog> catalog_;
};

}  // namespace engine
