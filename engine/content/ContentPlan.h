#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/registry/MemberInfo.h"
#include "engine/registry/TypeInfo.h"
#include "engine/registry/Value.h"

namespace engine::content {

// A content file checked and turned into what to build: types resolved, values converted,
// references kept by name until the objects they point at exist.

struct RefPlan {
  enum class Source { Local, Template, Asset };
  Source source = Source::Local;
  std::string name;                     // local id, template name or asset name
  std::string inner;                    // inside a template: a local id of it (empty: its root)
  const TypeInfo* component = nullptr;  // then the first component of this type
  const TypeInfo* expected = nullptr;   // what the member holds (a Ref's target)
  std::string path;
};

struct FieldPlan;

struct ValuePlan {
  // InPlace: the member holds an object by reference (an event list); its members are set on
  // that object.
  enum class Kind { Literal, Reference, List, Struct, InPlace };
  Kind kind = Kind::Literal;
  const TypeInfo* type = nullptr;
  Value literal;
  RefPlan ref;
  std::vector<ValuePlan> items;
  std::vector<FieldPlan> members;
};

struct FieldPlan {
  const MemberInfo* member = nullptr;
  ValuePlan value;
  std::string path;
};

struct ComponentPlan {
  const TypeInfo* type = nullptr;
  std::string id;
  bool enabled = true;
  std::vector<FieldPlan> fields;
  std::string path;
};

struct ObjectPlan {
  std::string name;
  std::string id;
  std::optional<std::string> tag;
  std::optional<bool> active;
  std::optional<Vector3> position;
  std::optional<Vector3> rotation;
  std::optional<Vector3> scale;
  std::string templateName;  // an instance of this template when set
  std::vector<ComponentPlan> components;
  std::vector<ObjectPlan> children;
  std::string path;
};

enum class DocumentKind { Scene, Template, Asset };

// What a local id names: an object or one of its components.
struct LocalTarget {
  const ObjectPlan* object = nullptr;
  const ComponentPlan* component = nullptr;
};

struct DocumentPlan {
  DocumentKind kind = DocumentKind::Scene;
  std::string name;
  std::string file;
  std::vector<ObjectPlan> objects;  // the scene's roots, or the template's root
  const TypeInfo* assetType = nullptr;
  std::vector<FieldPlan> assetFields;

  // Filled once the tree is complete (they point into it).
  std::map<std::string, LocalTarget> ids;
  std::vector<const RefPlan*> refs;
  // Templates it nests or refers to, and assets it refers to: name -> first path naming it.
  std::map<std::string, std::string> templates;
  std::map<std::string, std::string> assets;
};

// What the loads so far made: the templates' local ids, for references into them, and the
// file of each template and scene.
struct ContentCatalog {
  std::map<std::string, std::map<std::string, Ref<Object>>, std::less<>> templateIds;
  std::map<std::string, std::string, std::less<>> templateFiles;
  std::map<std::string, std::string, std::less<>> sceneFiles;
};

const char* KindName(DocumentKind kind);

}  // namespace engine::content
