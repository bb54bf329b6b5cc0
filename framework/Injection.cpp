/*
 * Fills an object's marked members according to their declared types. ResolveInjection lists the
 * points of the instance's registered type, SharedFor turns each declared type into a shared
 * instance taken from the application controller, and Assign wraps that instance as a pointer or
 * reference value and sets it. Nothing is cached between calls, so a point gets what the
 * controller holds at that moment.
 */
#include "framework/Injection.h"

#include <string>

#include "engine/core/Errors.h"
#include "framework/ApplicationController.h"
#include "framework/AssetLifeCycle.h"
#include "framework/ComponentLifeCycle.h"
#include "framework/GamePlayController.h"
#include "framework/IGamePlayData.h"
#include "framework/InjectAttribute.h"

namespace fw {

namespace {

using engine::TypeInfo;
using engine::TypeKind;

engine::TypeRegistry& Registry() {
  return engine::TypeRegistry::Global();
}

// The type a point holds: the target of a reference or pointer, else the value type itself.
const TypeInfo* DeclaredType(const TypeInfo* valueType) {
  // A pointer and a Ref to the same class give the same type here, so the lookup does not depend
  // on how the point holds it.
  const bool indirect =
      valueType->kind() == TypeKind::Ref || valueType->kind() == TypeKind::Pointer;
  return indirect ? valueType->targetType() : valueType;
}

}  // namespace

std::vector<const engine::MemberInfo*> InjectionPoints(const TypeInfo& type) {
  std::vector<const engine::MemberInfo*> points;
  for (const engine::MemberInfo* member : type.Members(true)) {
    if (member->marks().Find<InjectAttribute>() == nullptr) continue;
    // A private marked field of a base B is a point when B itself is asked for, but not when a
    // class derived from B is.
    if (member->access() == engine::Access::Private && member->declaringType() != &type) continue;
    points.push_back(member);
  }
  return points;
}

void Injection::ResolveInjection(const engine::Instance& injectable) const {
  if (!injectable) throw engine::NullReferenceError("ResolveInjection: nothing to inject into");
  if (injectable.type == nullptr) return;
  for (const engine::MemberInfo* point : InjectionPoints(*injectable.type)) {
    const Shared value = SharedFor(DeclaredType(point->valueType()));
    if (value.instance) Assign(*point, injectable, value);
  }
}

// The first test that matches the declared type decides where the value comes from.
Injection::Shared Injection::SharedFor(const TypeInfo* declared) const {
  engine::TypeRegistry& registry = Registry();
  if (declared->IsA(registry.Declare<GamePlayController>())) {
    GamePlayController* match = controller_.GetGamePlayController();
    if (match == nullptr) return {};
    // No engine object goes with the match controller, so Assign can put it in a pointer point but
    // rejects a Ref point.
    return {nullptr, registry.InstanceOf(*match)};
  }
  if (declared->IsA(registry.Declare<ApplicationController>())) return SharedObject(&controller_);
  const TypeInfo* componentBase = registry.Declare<ComponentLifeCycle>();
  // The base itself names no single life cycle, so a point declared as plain ComponentLifeCycle
  // falls through to the last lookup.
  if (declared != componentBase && declared->IsA(componentBase)) {
    return SharedObject(controller_.GetComponentLifeCycle(*declared));
  }
  const TypeInfo* assetBase = registry.Declare<AssetLifeCycle>();
  if (declared != assetBase && declared->IsA(assetBase)) {
    return SharedObject(controller_.GetAssetLifeCycle(*declared));
  }
  if (declared->IsA(registry.Declare<IGamePlayData>())) {
    // The setting may hold an object that is not match logic; the point is then left as it is.
    const bool isMatchLogic = dynamic_cast<IGamePlayData*>(controller_.gamePlayData.get());
    return SharedObject(isMatchLogic ? controller_.gamePlayData.get() : nullptr);
  }
  return {nullptr, controller_.GetRegisterInstance(*declared)};
}

Injection::Shared Injection::SharedObject(engine::Object* object) {
  if (object == nullptr) return {};
  return {object, Registry().InstanceOf(*object)};
}

void Injection::Assign(const engine::MemberInfo& point, const engine::Instance& target,
                       const Shared& value) {
  const std::string where = point.declaringType()->fullName() + "." + point.name();
  engine::TypeRegistry& registry = Registry();
  engine::Value held;
  if (point.valueType()->kind() == TypeKind::Pointer) {
    // The value is typed after the found instance, not after the point, so whether the two fit is
    // settled by Set below.
    held = engine::Value::FromInstance(registry.PointerOf(value.instance.type), value.instance);
  } else if (point.valueType()->kind() == TypeKind::Ref && value.object != nullptr) {
    held = registry.ObjectValue(value.object);
  } else {
    throw engine::ArgumentError("Cannot inject into " + where + ": a " +
                                point.valueType()->fullName() + " cannot hold a " +
                                value.instance.type->fullName());
  }
  try {
    point.Set(target, held);
  } catch (const engine::ArgumentError& error) {
    // Only an argument error is reworded with the member's name; points filled before this one
    // keep their new values.
    throw engine::ArgumentError("Cannot inject into " + where + ": " + error.what());
  }
}

}  // namespace fw
