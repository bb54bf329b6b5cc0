/*
 * Declares a small family of classes whose fields, properties, methods and marks differ in kind
 * and access, and describes it to a type registry. Register fills a registry, RegisteredTypes runs
 * it while being built, and Registry hands out that one filled object. The helpers at the end go
 * from the registry to the description of Gauge and on to a member by name, or wrap a live Gauge
 * so that members can be applied to it.
 */
#pragma once

#include <cstdint>
#include <string>

#include "engine/registry/RegisterEngineTypes.h"
#include "engine/registry/TypeRegistry.h"

// Registered types shared by the reflection tests. The reflection caches are process-wide
// and keyed by descriptor, so every test reads one registry that lives for the process.
namespace reflection_test {

struct Highlight : engine::Mark {};
// Deriving from Highlight lets a test check that a search for Highlight also finds a member that
// carries only this mark.
struct StrongHighlight : Highlight {};
struct Hidden : engine::Mark {};

enum class Mode { Off, Slow, Fast };

class Base {
 public:
  virtual ~Base() = default;
  std::int32_t baseValue = 1;
};

class Gauge : public Base {
 public:
  float level = 0.5f;
  Mode mode = Mode::Off;
  static inline std::int32_t made = 0;

  const std::string& label() const { return label_; }
  void SetLabel(std::string label) { label_ = std::move(label); }
  float scale() const { return scale_; }
  void SetScale(float scale) { scale_ = scale; }
  std::int32_t count() const { return count_; }
  void SetCode(std::int64_t code) { code_ = code; }
  std::int64_t code() const { return code_; }

  float Scale(float by, std::int32_t times) const { return level * by * static_cast<float>(times); }
  void SetMode(Mode to) { mode = to; }
  static std::int32_t Twice(std::int32_t value) { return value * 2; }

 private:
  // Register takes the address of the private secret_, which compiles only with this friendship.
  friend void Register(engine::TypeRegistry& r);
  std::int32_t secret_ = 3;
  std::string label_ = "gauge";
  float scale_ = 1.0f;
  std::int32_t count_ = 4;
  std::int64_t code_ = 0;
};

// Mark and Private act on the member added just before them, so their place in the chain matters:
// Highlight lands on level, StrongHighlight on label, Hidden on Scale, and Private on secret. The
// order of the Field calls is also the order the tests expect in member lists.
inline void Register(engine::TypeRegistry& r) {
  engine::RegisterEngineTypes(r);
  r.BeginModule("tests");
  r.Class<Highlight>("Tests.Highlight").Base<engine::Mark>();
  r.Class<StrongHighlight>("Tests.StrongHighlight").Base<Highlight>();
  r.Class<Hidden>("Tests.Hidden").Base<engine::Mark>();
  r.Enum<Mode>("Tests.Mode")
      .Entry("Off", Mode::Off)
      .Entry("Slow", Mode::Slow)
      .Entry("Fast", Mode::Fast);
  r.Class<Base>("Tests.Base").Field("baseValue", &Base::baseValue);
  r.Class<Gauge>("Tests.Gauge")
      .Base<Base>()
      .Field("level", &Gauge::level)
      .Mark(Highlight())
      .Field("mode", &Gauge::mode)
      .StaticField("made", &Gauge::made)
      .Field("secret", &Gauge::secret_)
      .Private()
      .Property("label", &Gauge::label, &Gauge::SetLabel)
      .Mark(StrongHighlight())
      .Property("scale", &Gauge::scale, &Gauge::SetScale)
      .Property("count", &Gauge::count)
      .WriteOnlyProperty("code", &Gauge::SetCode)
      .Method("Scale", &Gauge::Scale)
      .Mark(Hidden())
      .Method("SetMode", &Gauge::SetMode)
      .StaticMethod("Twice", &Gauge::Twice);
}

struct RegisteredTypes {
  RegisteredTypes() { Register(registry); }
  engine::TypeRegistry registry;
};

// A function-local static is built once, on the first call, even if several threads make that call
// together.
inline const engine::TypeRegistry& Registry() {
  static const RegisteredTypes types;
  return types.registry;
}

// Dereferences the lookup result directly, so it relies on Register having described Gauge.
inline const engine::TypeInfo& GaugeType() {
  return *Registry().Find<Gauge>();
}
inline const engine::MemberInfo* Member(const char* name) {
  return GaugeType().FindMember(name);
}
inline const engine::MethodInfo* Method(const char* name) {
  return GaugeType().FindMethod(name);
}
// Writes through the returned handle land in the caller's own gauge, which the tests then read
// directly.
inline engine::Instance InstanceOf(Gauge& gauge) {
  return Registry().InstanceOf(gauge);
}

}  // namespace reflection_test
