#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/content/ContentPath.h"
#include "engine/content/ContentPlan.h"
#include "engine/content/ContentReport.h"

namespace engine {
class TypeRegistry;
}

namespace engine::content {

struct CompiledDocument {
  // Only when the document had no problem at all.
  std::optional<DocumentPlan> plan;
  // The kind and name the document declares, when that much is readable.
  std::optional<std::pair<DocumentKind, std::string>> declared;
};

// Reads the text of one content file, checks it against the registry and turns it into a
// plan. Every problem found is added to `problems`.
class ContentCompiler {
 public:
  ContentCompiler(const TypeRegistry& registry, std::string file,
                  std::vector<ContentProblem>& problems);

  CompiledDocument Compile(std::string_view text);

 private:
  const TypeRegistry& registry_;
  std::string file_;
  std::vector<ContentProblem>& problems_;
};

}  // namespace engine::content
