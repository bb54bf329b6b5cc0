/*
 * Describes the animation types to the type registry, each under a name starting with "Engine.".
 * Plain data structs expose their members as fields, while types that guard their state expose
 * getter and setter pairs, so registry writes pass through the same setters as C++ code. Types are
 * registered from the inside out: an enum or struct comes before the types whose members hold it.
 */
#include "engine/animation/RegisterAnimationTypes.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/Curve.h"
#include "engine/registry/TypeRegistry.h"

namespace engine {

namespace {

// Goes from KeyMode to Keyframe to Curve, since a key holds a mode and a curve holds keys.
void RegisterCurves(TypeRegistry& r) {
  r.Enum<KeyMode>("Engine.KeyMode")
      .Entry("Smooth", KeyMode::Smooth)
      .Entry("Linear", KeyMode::Linear)
      .Entry("Constant", KeyMode::Constant);
  // A key's fields are written directly and unchecked. Bad numbers are caught only when the list
  // of keys is assigned to a curve.
  r.Struct<Keyframe>("Engine.Keyframe")
      .Field("time", &Keyframe::time)
      .Field("value", &Keyframe::value)
      .Field("inTangent", &Keyframe::inTangent)
      .Field("outTangent", &Keyframe::outTangent)
      .Field("mode", &Keyframe::mode);
  // The keys are a property and not a field so that every assignment runs SetKeys, which sorts
  // them and rejects non-finite numbers; Evaluate depends on that order. The getter lambda returns
  // a copy of the list, so changing a key in it has no effect on the curve until the list is
  // assigned back.
  r.Struct<Curve>("Engine.Curve")
      .Property(
          "keys", [](Curve& curve) { return curve.keys(); },
          [](Curve& curve, std::vector<Keyframe> keys) { curve.SetKeys(std::move(keys)); })
      .Method("Evaluate", &Curve::Evaluate);
}

// Needs Curve described first to keep the inside-out order, because each ClipChannel holds one by
// value.
void RegisterClips(TypeRegistry& r) {
  // Each of the seventeen enumerators has an entry spelled like its C++ name. The list is kept by
  // hand: an enumerator added to ClipProperty gets no name in the registry until it is added here
  // too.
  r.Enum<ClipProperty>("Engine.ClipProperty")
      .Entry("LocalPositionX", ClipProperty::LocalPositionX)
      .Entry("LocalPositionY", ClipProperty::LocalPositionY)
      .Entry("LocalPositionZ", ClipProperty::LocalPositionZ)
      .Entry("LocalEulerX", ClipProperty::LocalEulerX)
      .Entry("LocalEulerY", ClipProperty::LocalEulerY)
      .Entry("LocalEulerZ", ClipProperty::LocalEulerZ)
      .Entry("LocalScaleX", ClipProperty::LocalScaleX)
      .Entry("LocalScaleY", ClipProperty::LocalScaleY)
      .Entry("LocalScaleZ", ClipProperty::LocalScaleZ)
      .Entry("Active", ClipProperty::Active)
      .Entry("GroupAlpha", ClipProperty::GroupAlpha)
      .Entry("ColorR", ClipProperty::ColorR)
      .Entry("ColorG", ClipProperty::ColorG)
      .Entry("ColorB", ClipProperty::ColorB)
      .Entry("ColorA", ClipProperty::ColorA)
      .Entry("AnchoredPositionX", ClipProperty::AnchoredPositionX)
      .Entry("AnchoredPositionY", ClipProperty::AnchoredPositionY);
  // The fields are plain and independent: nothing here checks that a path exists or that its
  // target suits the property. ClipBinding settles that when it binds the clip to an object tree.
  r.Struct<ClipChannel>("Engine.ClipChannel")
      .Field("path", &ClipChannel::path)
      .Field("property", &ClipChannel::property)
      .Field("curve", &ClipChannel::curve);
  // Channels are replaced as a whole list through SetChannels. A binding holds pointers to curves
  // and counts as stale once the clip's channels change, so edits have to go through the clip and
  // not into a channel behind its back.
  r.Class<AnimationClip>("Engine.AnimationClip")
      .Base<DataAsset>()
      .Property("length", &AnimationClip::length, &AnimationClip::SetLength)
      .Property("loop", &AnimationClip::loop, &AnimationClip::SetLoop)
      .Property(
          "channels", [](AnimationClip& clip) { return clip.channels(); },
          [](AnimationClip& clip, std::vector<ClipChannel> channels) {
            // The list arrives by value and is moved on, which spares a second copy of every
            // curve's keys.
            clip.SetChannels(std::move(channels));
          });
}

// Follows the nesting of the state machine: parameters, states, conditions and transitions come
// first, then the layer that holds states and transitions, and last the controller that holds
// parameters and layers.
void RegisterController(TypeRegistry& r) {
  r.Enum<AnimatorParameterType>("Engine.AnimatorParameterType")
      .Entry("Bool", AnimatorParameterType::Bool)
      .Entry("Trigger", AnimatorParameterType::Trigger);
  r.Struct<AnimatorParameter>("Engine.AnimatorParameter")
      .Field("name", &AnimatorParameter::name)
      .Field("type", &AnimatorParameter::type)
      .Field("defaultBool", &AnimatorParameter::defaultBool);
  // A state refers to a clip, so this comes after RegisterClips in the overall order.
  r.Struct<AnimatorState>("Engine.AnimatorState")
      .Field("name", &AnimatorState::name)
      .Field("clip", &AnimatorState::clip)
      .Field("speed", &AnimatorState::speed);
  r.Struct<AnimatorCondition>("Engine.AnimatorCondition")
      .Field("parameter", &AnimatorCondition::parameter)
      .Field("value", &AnimatorCondition::value);
  // The conditions member is a list of the AnimatorCondition type registered just above.
  r.Struct<AnimatorTransition>("Engine.AnimatorTransition")
      .Field("from", &AnimatorTransition::from)
      .Field("to", &AnimatorTransition::to)
      .Field("conditions", &AnimatorTransition::conditions)
      .Field("hasExitTime", &AnimatorTransition::hasExitTime)
      .Field("exitTime", &AnimatorTransition::exitTime);
  r.Struct<AnimatorLayer>("Engine.AnimatorLayer")
      .Field("name", &AnimatorLayer::name)
      .Field("states", &AnimatorLayer::states)
      .Field("defaultState", &AnimatorLayer::defaultState)
      .Field("transitions", &AnimatorLayer::transitions);
  // Both lists go through setters that take the complete new list, so changing one state or
  // transition means reading the layers, editing them and assigning them back.
  r.Class<AnimatorController>("Engine.AnimatorController")
      .Base<DataAsset>()
      .Property(
          "parameters", [](AnimatorController& c) { return c.parameters(); },
          [](AnimatorController& c, std::vector<AnimatorParameter> parameters) {
            c.SetParameters(std::move(parameters));
          })
      .Property(
          "layers", [](AnimatorController& c) { return c.layers(); },
          [](AnimatorController& c, std::vector<AnimatorLayer> layers) {
            c.SetLayers(std::move(layers));
          });
}

// Comes last because the controller property refers to AnimatorController.
void RegisterAnimator(TypeRegistry& r) {
  // The controller getter wraps its result in a Ref so that reading and writing the property use
  // the same type. Play is wrapped in a lambda that takes only the state name and returns nothing,
  // which fixes the form of the call that the registry sees.
  r.Class<Animator>("Engine.Animator")
      .Base<Component>()
      .Property(
          "controller", [](Animator& a) { return Ref<AnimatorController>(a.controller()); },
          [](Animator& a, Ref<AnimatorController> controller) { a.SetController(controller); })
      .Property("speed", &Animator::speed, &Animator::SetSpeed)
      .Property("unscaledTime", &Animator::unscaledTime, &Animator::SetUnscaledTime)
      .Method("Play", [](Animator& a, std::string_view state) { a.Play(state); })
      .Method("HasState", &Animator::HasState)
      .Method("SetBool", &Animator::SetBool)
      .Method("GetBool", &Animator::GetBool)
      .Method("SetTrigger", &Animator::SetTrigger)
      .Method("ResetTrigger", &Animator::ResetTrigger);
}

}  // namespace

// The order of these calls matters to the inside-out rule: clips hold curves, controller states
// refer to clips, and the animator refers to a controller.
void RegisterAnimationTypes(TypeRegistry& registry) {
  RegisterCurves(registry);
  RegisterClips(registry);
  RegisterController(registry);
  RegisterAnimator(registry);
}

}  // namespace engine
