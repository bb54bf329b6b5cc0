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
struct ContentCatalog;
struct DocumentPlan;
}  // namespace content

// Loads JSON content (engine/content/README.md) into a World: templates and data assets into
// its asset store, scenes as sources of its scene manager (built when loaded). Every file is
// checked whole first: a file with a problem loads nothing, and so does a file depending on
// it. Nothing it reads can crash it; every problem is reported with the file, the JSON path
// and the reason. Use it with the World current (nested templates are copied through it).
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

 private:
  // Documents as (file name, text) pairs, as one load.
  ContentReport Load(const std::vector<std::pair<std::string, std::string>>& texts);
  void Commit(const std::vector<const content::DocumentPlan*>& documents, ContentReport& report);

  World& world_;
  const TypeRegistry& registry_;
  std::shared_ptr<content::ContentCatalog> catalog_;
};

}  // namespace engine
