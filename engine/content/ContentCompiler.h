#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/ContentPlan.h"
#include "engine/content/ContentReport.h"

namespace engine {
class TypeRegistry;
}

namespace engine::content {

// Checks one parsed content file against the registry and turns it into a plan. Every
// problem found is added to `problems`; the plan comes back only when there were none.
class ContentCompiler {
 public:
  ContentCompiler(const TypeRegistry& registry, std::string file,
                  std::vector<ContentProblem>& problems);

  std::optional<DocumentPlan> Compile(const nlohmann::ordered_json& document);
  // The kind and name a document declares, readable even when it has problems.
  static std::optional<std::pair<DocumentKind, std::string>> Declared(
      const nlohmann::ordered_json& document);

 private:
  using Json = nlohmann::ordered_json;

  bool Problem(const std::string& path, std::string reason);
  // "expected <expected>, got <the kind of json>".
  bool Mismatch(const std::string& path, const std::string& expected, const Json& json);
  bool CheckKeys(const Json& json, const std::string& path,
                 std::initializer_list<const char*> allowed);
  bool Depth(const std::string& path, int depth);

  bool CompileObject(const Json& json, const std::string& path, int depth, ObjectPlan& out);
  bool CompileComponent(const Json& json, const std::string& path, ComponentPlan& out);
  bool CompileFields(const Json& json, const TypeInfo* type, const std::string& path, int depth,
                     std::vector<FieldPlan>& out);
  bool CompileValue(const Json& json, const TypeInfo* type, const std::string& path, int depth,
                    ValuePlan& out);
  bool CompileScalar(const Json& json, const TypeInfo* type, const std::string& path,
                     ValuePlan& out);
  bool CompileStruct(const Json& json, const TypeInfo* type, const std::string& path, int depth,
                     ValuePlan& out);
  bool CompileReference(const Json& json, const TypeInfo* type, const std::string& path,
                        ValuePlan& out);
  bool CompileVector(const Json& json, std::size_t size, const std::string& path, Vector3& out);
  bool ReadString(const Json& json, const char* key, const std::string& path, std::string& out);

  void CompileScene(const Json& json, DocumentPlan& plan);
  void CompileTemplate(const Json& json, DocumentPlan& plan);
  bool CompileAsset(const Json& json, DocumentPlan& plan);
  void Index(DocumentPlan& plan);

  const TypeRegistry& registry_;
  std::string file_;
  std::vector<ContentProblem>& problems_;
};

// JSON path pieces: "$", "$.objects", "$.objects[0]".
std::string ChildPath(const std::string& path, const std::string& key);
std::string ItemPath(const std::string& path, std::size_t index);
// "an object", "a string", ... for messages.
const char* JsonKindName(const nlohmann::ordered_json& json);

}  // namespace engine::content
