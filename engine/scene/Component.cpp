/*
 * Ties a component to its object, its World and the routine scheduler. Name, tag and transform
 * requests are forwarded to the owning object, and a changed enabled flag is passed on through
 * Lifecycle. Routine calls go to the current World's scheduler, and firstRoutine_ tells whether
 * this host has any to stop.
 */
#include "engine/scene/Component.h"

#include "engine/core/Errors.h"
#include "engine/core/World.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/SceneObject.h"

namespace engine {

// Only the base part and the enabled flag are copied. The object, World, hook slots and routine
// list start at their defaults, so a copy is unattached and hosts no routines.
Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

Component::~Component() {
  // The scheduler is handed this host by reference, so its routines must stop while the component
  // still exists.
  if (firstRoutine_ != kNoRoutineSlot) StopAllRoutines();
  if (world_ != nullptr) world_->Unregister(*this);
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  Lifecycle::Refresh(*this);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && canHostRoutines();
}

bool Component::canHostRoutines() const {
  return !dying_ && object_ != nullptr && Lifecycle::IsLive(*object_);
}

SceneObject& Component::sceneObject() const {
  if (object_ == nullptr) throw NullReferenceError("the component is not attached to an object");
  return *object_;
}

Transform& Component::transform() const {
  return sceneObject().transform();
}

const std::string& Component::name() const {
  return object_ != nullptr ? object_->name() : Object::name();
}

void Component::SetName(std::string name) {
  if (object_ != nullptr) {
    object_->SetName(std::move(name));
  } else {
    Object::SetName(std::move(name));
  }
}

const std::string& Component::tag() const {
  return sceneObject().tag();
}

bool Component::CompareTag(const std::string& tag) const {
  return sceneObject().CompareTag(tag);
}

RoutineHandle Component::StartRoutine(EnumeratorRef routine) {
  return World::Get().routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& routine) {
  // With no current World there is no scheduler to ask, and the call does nothing.
  if (World* world = World::Current()) world->routines().Stop(routine);
}

void Component::StopAllRoutines() {
  if (firstRoutine_ == kNoRoutineSlot) return;
  if (World* world = World::Current()) world->routines().StopAll(*this);
}

}  // namespace engine
