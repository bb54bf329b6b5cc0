/*
 * Builds objects from a compiled plan in two passes. The first makes the tree, noting ids in
 * locals_ and components in pending_; the second, FillFields, sets the component fields, so a
 * reference may point to something further down the file. A data asset has no tree and goes
 * straight to SetFields. Failures while instantiating a template, adding a component or setting a
 * field are caught one by one and kept in problems_. Nothing here clears locals_ or problems_, so
 * they carry over if a builder is used for another document.
 */
#include "engine/content/ContentBuilder.h"

#include <exception>
#include <stdexcept>

#include "engine/assets/Assets.h"
#include "engine/content/ContentPath.h"
#include "engine/core/World.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine::content {
namespace {

// A part of a value that cannot be made, with its own path.
class PartFailure : public std::runtime_error {
 public:
  PartFailure(std::string path, const std::string& reason)
      : std::runtime_error(reason), path_(std::move(path)) {}
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Carries the path of the part that failed, so a fault deep inside a list or struct is reported
// there and not at the outer field.
[[noreturn]] void Fail(const std::string& path, const std::string& reason) {
  throw PartFailure(path, reason);
}

}  // namespace

ContentBuilder::ContentBuilder(const TypeRegistry& registry, World& world, ContentCatalog& catalog,
                               const std::map<std::string, DataAsset*>* pendingAssets)
    : registry_(registry), world_(world), catalog_(catalog), pendingAssets_(pendingAssets) {}

void ContentBuilder::Problem(const std::string& path, std::string reason) {
  problems_.push_back({file_, path, std::move(reason)});
}

std::unique_ptr<SceneObject> ContentBuilder::BuildTemplate(const DocumentPlan& plan) {
  file_ = plan.file;
  std::unique_ptr<SceneObject> root;
  // The compiler gives a template plan one root and refuses a root that is itself an instance, so
  // MakeObject reaches its last branch and stores the tree in root.
  BuildObject(plan.objects.front(), nullptr, nullptr, &root);
  FillFields();
  return root;
}

// Call it after BuildTemplate on the same builder, while locals_ holds that template's ids, those
// of components included. Resolve reads them for references that give both a template and an inner
// id.
void ContentBuilder::KeepTemplateIds(const DocumentPlan& plan) {
  auto& ids = catalog_.templateIds[plan.name];
  for (const auto& [id, object] : locals_) ids[id] = Ref<Object>(object);
}

void ContentBuilder::BuildScene(const DocumentPlan& plan, Scene& scene) {
  file_ = plan.file;
  for (const ObjectPlan& object : plan.objects) BuildObject(object, nullptr, &scene, nullptr);
  FillFields();
}

void ContentBuilder::FillAsset(const DocumentPlan& plan, DataAsset& asset) {
  file_ = plan.file;
  SetFields(asset, plan.assetFields);
}

// The first case that fits decides: a template instance, a child of parent, a root of scene, then
// a detached root. detachedRoot is therefore needed only when the other two pointers are null.
SceneObject* ContentBuilder::MakeObject(const ObjectPlan& plan, SceneObject* parent, Scene* scene,
                                        std::unique_ptr<SceneObject>* detachedRoot) {
  if (!plan.templateName.empty()) {
    const SceneObject* original = world_.assets().FindTemplate(plan.templateName);
    if (original == nullptr) {
      Problem(ChildPath(plan.path, "template"),
              "no template named \"" + plan.templateName + "\" is loaded");
      return nullptr;
    }
    try {
      SceneObject& copy =
          SceneObject::Instantiate(*original, parent != nullptr ? &parent->transform() : nullptr);
      if (!plan.name.empty()) copy.SetName(plan.name);
      return &copy;
    } catch (const std::exception& error) {
      Problem(plan.path, error.what());
      return nullptr;
    }
  }
  if (parent != nullptr) return &parent->AddChild(SceneObject::CreateDetached(plan.name));
  if (scene != nullptr) return &scene->CreateRoot(plan.name);
  *detachedRoot = SceneObject::CreateDetached(plan.name);
  return detachedRoot->get();
}

void ContentBuilder::BuildObject(const ObjectPlan& plan, SceneObject* parent, Scene* scene,
                                 std::unique_ptr<SceneObject>* detachedRoot) {
  SceneObject* made = MakeObject(plan, parent, scene, detachedRoot);
  // Null comes from a failed template instance. The compiler allows an instance no components or
  // children, so only this one object is left out.
  if (made == nullptr) return;
  SceneObject& object = *made;
  // What the file leaves out is not touched, so an instance keeps the tag and placement of its
  // template.
  if (plan.tag) object.SetTag(*plan.tag);
  Transform& transform = object.transform();
  if (plan.position) transform.SetLocalPosition(*plan.position);
  if (plan.rotation) transform.SetLocalEulerAngles(*plan.rotation);
  if (plan.scale) transform.SetLocalScale(*plan.scale);
  if (!plan.id.empty()) locals_[plan.id] = &object;
  AddComponents(plan, object);
  for (const ObjectPlan& child : plan.children) BuildObject(child, &object, nullptr, nullptr);
  // Last, so an inactive object's components wait for their first activation.
  if (plan.active) object.SetActive(*plan.active);
}

void ContentBuilder::AddComponents(const ObjectPlan& plan, SceneObject& object) {
  // An object already has its transform, so a plain Transform entry stands for that one and adds
  // nothing.
  const TypeInfo* plainTransform = registry_.Find<Transform>();
  for (const ComponentPlan& part : plan.components) {
    Component* component = nullptr;
    try {
      component = part.type == plainTransform ? &object.transform()
                                              : &registry_.AddComponent(object, *part.type);
    } catch (const std::exception& error) {
      Problem(part.path, error.what());
      // The id is not recorded either, so a local reference to this component will fail in
      // Resolve.
      continue;
    }
    component->SetEnabled(part.enabled);
    if (!part.id.empty()) locals_[part.id] = component;
    // Points into the plan, which must stay in place until FillFields has run.
    pending_.push_back({component, &part});
  }
}

void ContentBuilder::FillFields() {
  for (const PendingFields& pending : pending_) SetFields(*pending.component, pending.plan->fields);
  pending_.clear();
}

void ContentBuilder::SetFields(Object& target, const std::vector<FieldPlan>& fields) {
  const Instance instance = registry_.InstanceOf(target);
  for (const FieldPlan& field : fields) {
    try {
      SetField(instance, field);
    } catch (const PartFailure& failure) {
      // PartFailure is a std::exception too, so its handler must stand first or the deeper path
      // would be lost.
      Problem(failure.path(), failure.what());
    } catch (const std::exception& error) {
      Problem(field.path, error.what());
    }
  }
}

void ContentBuilder::SetField(const Instance& target, const FieldPlan& field) {
  if (field.value.kind != ValuePlan::Kind::InPlace) {
    field.member->Set(target, Materialize(field.value));
    return;
  }
  // The member points to an object that exists already, so its members are set directly and no
  // pointer is written back.
  const Value held = field.member->Get(target);
  const Instance inner = held.AsInstance();
  if (!inner) Fail(field.path, "the member holds no " + field.value.type->fullName());
  for (const FieldPlan& member : field.value.members) {
    try {
      SetField(inner, member);
    } catch (const PartFailure&) {
      // It already names the innermost path. Wrapping it again would replace "$.fields.a.b" with
      // "$.fields.a".
      throw;
    } catch (const std::exception& error) {
      Fail(member.path, error.what());
    }
  }
}

Value ContentBuilder::Materialize(const ValuePlan& value) {
  switch (value.kind) {
    case ValuePlan::Kind::Literal:
      return value.literal;
    case ValuePlan::Kind::Reference:
      return registry_.ObjectValue(Resolve(value.ref));
    case ValuePlan::Kind::List: {
      std::vector<Value> items;
      items.reserve(value.items.size());
      for (const ValuePlan& item : value.items) items.push_back(Materialize(item));
      return Value::FromList(value.type, std::move(items));
    }
    case ValuePlan::Kind::Struct: {
      // Starts from the type's default value, so members the file does not mention keep their
      // defaults.
      Value data = value.type->CreateValue();
      const Instance instance = data.StructInstance();
      for (const FieldPlan& member : value.members) {
        try {
          SetField(instance, member);
        } catch (const PartFailure&) {
          throw;
        } catch (const std::exception& error) {
          Fail(member.path, error.what());
        }
      }
      return data;
    }
    case ValuePlan::Kind::InPlace:
      // SetField handles this kind itself, and the compiler never puts it inside a list.
      break;
  }
  return Value();
}

Object* ContentBuilder::Resolve(const RefPlan& ref) {
  Object* found = nullptr;
  switch (ref.source) {
    case RefPlan::Source::Local: {
      const auto local = locals_.find(ref.name);
      if (local != locals_.end()) found = local->second;
      break;
    }
    case RefPlan::Source::Template: {
      if (ref.inner.empty()) {
        found = world_.assets().FindTemplate(ref.name);
        break;
      }
      const auto ids = catalog_.templateIds.find(ref.name);
      if (ids != catalog_.templateIds.end() && ids->second.count(ref.inner) != 0) {
        found = ids->second.at(ref.inner).get();
      }
      break;
    }
    case RefPlan::Source::Asset: {
      if (pendingAssets_ != nullptr && pendingAssets_->count(ref.name) != 0) {
        found = pendingAssets_->at(ref.name);
      } else {
        found = world_.assets().Find(ref.name);
      }
      break;
    }
  }
  if (found == nullptr) Fail(ref.path, "the reference's target is gone");
  if (ref.component == nullptr) return found;
  // An id that led to a component fails this cast and is reported as having no such component.
  const auto* object = dynamic_cast<const SceneObject*>(found);
  Component* component = object != nullptr ? ComponentOf(*object, ref.component) : nullptr;
  if (component == nullptr)
    Fail(ref.path, "the object has no " + ref.component->fullName() + " component");
  return component;
}

Component* ContentBuilder::ComponentOf(const SceneObject& object, const TypeInfo* type) const {
  for (const auto& component : object.components()) {
    const TypeInfo* actual = registry_.TypeOf(*component);
    // IsA accepts derived types, and the first match in component order wins: asking for
    // VirtualCameraExtension can return a CameraAxisLock.
    if (actual != nullptr && actual->IsA(type)) return component.get();
  }
  return nullptr;
}

}  // namespace engine::content
