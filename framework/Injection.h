#pragma once

#include <vector>

#include "engine/registry/TypeRegistry.h"

namespace engine {
class Object;
}

namespace fw {

class ApplicationController;

// The injection points of `type`: its marked fields, then its marked properties, inherited ones
// included except those a base class declares private.
std::vector<const engine::MemberInfo*> InjectionPoints(const engine::TypeInfo& type);

// Fills the injection points of objects with the shared instances of one application controller.
// A point's declared type picks the instance: the match controller, the application controller,
// the component or asset life cycle of exactly that type, the match logic (for types it can be
// used as), else the resolve target of exactly that type. Points with nothing found stay as they
// are; ArgumentError when a point cannot hold what was found.
class Injection {
 public:
  explicit Injection(ApplicationController& controller) : controller_(controller) {}

  // NullReferenceError for an empty instance; an unregistered one has no points.
  void ResolveInjection(const engine::Instance& injectable) const;

 private:
  // A shared instance found for an injection point.
  struct Shared {
    engine::Object* object = nullptr;
    engine::Instance instance;
  };

  Shared SharedFor(const engine::TypeInfo* declared) const;
  static Shared SharedObject(engine::Object* object);
  static void Assign(const engine::MemberInfo& point, const engine::Instance& target,
                     const Shared& value);

  ApplicationController& controller_;
};

}  // namespace fw
