#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/content/ContentPlan.h"
#include "engine/content/ContentReport.h"

namespace engine {
class SceneObject;
class TypeRegistry;
class World;
}  // namespace engine

namespace engine::content {

// Checks what the files of one load say about each other and about what is loaded already:
// names, references (they must exist and be of the member's type) and templates nesting
// each other in a cycle. A file that depends on a file that failed fails too.
class ContentLinker {
 public:
  ContentLinker(const TypeRegistry& registry, World& world, const ContentCatalog& catalog,
                std::vector<ContentProblem>& problems);

  // A document of this load that had problems of its own, so files that depend on it fail.
  void Failed(DocumentKind kind, const std::string& name);
  // The documents that can be built: templates first, each after those it depends on, then
  // assets, then scenes.
  std::vector<const DocumentPlan*> Link(const std::vector<DocumentPlan>& documents);

 private:
  // What a reference can point at: its type and, for objects, the types of its components.
  struct Target {
    const TypeInfo* type = nullptr;
    const ObjectPlan* plan = nullptr;     // an object of a file of this load
    const SceneObject* loaded = nullptr;  // an object loaded before
  };

  void Problem(const DocumentPlan& document, const std::string& path, std::string reason);
  void CheckNames(const std::vector<DocumentPlan>& documents);
  void CheckCycles();
  bool Visit(const DocumentPlan* document, std::vector<const DocumentPlan*>& stack,
             std::set<const DocumentPlan*>& done);
  bool CheckDependencies(const DocumentPlan& document);
  bool CheckNamed(const DocumentPlan& document, DocumentKind kind, std::set<std::string>& missing);
  bool LoadedBefore(DocumentKind kind, const std::string& name) const;
  bool CheckReference(const DocumentPlan& document, const RefPlan& ref);
  bool Resolve(const DocumentPlan& document, const RefPlan& ref, Target& target);
  bool HasComponent(const Target& target, const TypeInfo* component, int depth) const;
  void Order(const DocumentPlan* document, std::set<const DocumentPlan*>& placed,
             std::vector<const DocumentPlan*>& ordered) const;

  const TypeRegistry& registry_;
  World& world_;
  const ContentCatalog& catalog_;
  std::vector<ContentProblem>& problems_;
  std::map<std::string, const DocumentPlan*> templates_;
  std::map<std::string, const DocumentPlan*> assets_;
  std::set<const DocumentPlan*> failed_;
  std::set<std::pair<DocumentKind, std::string>> failedNames_;
};

}  // namespace engine::content
