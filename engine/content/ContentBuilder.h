#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/ContentPlan.h"
#include "engine/content/ContentReport.h"

namespace engine {
class Component;
class DataAsset;
class Object;
class Scene;
class SceneObject;
class TypeRegistry;
class World;
}  // namespace engine

namespace engine::content {

// Makes what a checked plan describes: template trees, scene objects, data asset fields.
// References resolve to the objects of the same file, to templates in the World's store and
// to data assets (those of the load in progress first). Problems met here come from the game's
// own code (a setter refusing a value) or from a store changed since the check. Each is kept
// with its JSON path and the build goes on, so one pass finds them all; what was built is
// whole only when there were none.
class ContentBuilder {
 public:
  ContentBuilder(const TypeRegistry& registry, World& world, ContentCatalog& catalog,
                 const std::map<std::string, DataAsset*>* pendingAssets = nullptr);

  // A template's tree, detached; its local ids go to the catalog once it is kept.
  std::unique_ptr<SceneObject> BuildTemplate(const DocumentPlan& plan);
  void KeepTemplateIds(const DocumentPlan& plan);
  // The scene's roots, into the scene being built.
  void BuildScene(const DocumentPlan& plan, Scene& scene);
  void FillAsset(const DocumentPlan& plan, DataAsset& asset);

  const std::vector<ContentProblem>& problems() const { return problems_; }

 private:
  struct PendingFields {
    Component* component;
    const ComponentPlan* plan;
  };

  void Problem(const std::string& path, std::string reason);
  void BuildObject(const ObjectPlan& plan, SceneObject* parent, Scene* scene,
                   std::unique_ptr<SceneObject>* detachedRoot);
  // The object, or nullptr when it cannot be made (a problem is kept).
  SceneObject* MakeObject(const ObjectPlan& plan, SceneObject* parent, Scene* scene,
                          std::unique_ptr<SceneObject>* detachedRoot);
  void AddComponents(const ObjectPlan& plan, SceneObject& object);
  void FillFields();
  void SetFields(Object& target, const std::vector<FieldPlan>& fields);
  // Sets one member; PartFailure or the setter's error when it cannot.
  void SetField(const Instance& target, const FieldPlan& field);
  Value Materialize(const ValuePlan& value);
  Object* Resolve(const RefPlan& ref);
  Component* ComponentOf(const SceneObject& object, const TypeInfo* type) const;

  const TypeRegistry& registry_;
  World& world_;
  ContentCatalog& catalog_;
  const std::map<std::string, DataAsset*>* pendingAssets_;
  std::map<std::string, Object*> locals_;
  std::vector<PendingFields> pending_;
  std::string file_;
  std::vector<ContentProblem> problems_;
};

}  // namespace engine::content
