/*
 * Implements a handle made of a counted token that leads to the tween system, plus a slot and a
 * generation that name one record there. Queries look the record up through Find and answer false
 * or 0 when it is gone, while setters go through Live or LiveValue and throw instead. Plain
 * settings are written straight into the record. Callbacks, from-values, Kill and Restart go to
 * the system, because they can meet a callback that is running or write the tweened value.
 */
#include "engine/tween/Tween.h"

#include <cmath>
#include <utility>

#include "engine/animation/Curve.h"
#include "engine/core/Errors.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/WaitForTween.h"

namespace engine {
namespace {

bool IsValue(const TweenRecord& record) {
  return record.kind == TweenKind::Value || record.kind == TweenKind::Rotation ||
         record.kind == TweenKind::Punch;
}

}  // namespace

Tween::Tween(TweenSystem& system, std::uint32_t slot)
    : token_(&system.token()), slot_(slot), generation_(system.generation(slot)) {
  token_->AddRef();
}

Tween::Tween(const Tween& other)
    : token_(other.token_), slot_(other.slot_), generation_(other.generation_) {
  if (token_ != nullptr) token_->AddRef();
}

// Takes over the token reference without counting it again. The source keeps its numbers but has
// no token, so it reads as empty.
Tween::Tween(Tween&& other) noexcept
    : token_(std::exchange(other.token_, nullptr)),
      slot_(other.slot_),
      generation_(other.generation_) {}

// The parameter is already a separate handle, so the swap hands over its reference and leaves the
// old one for the parameter's destructor to release. Self-assignment needs no special case.
Tween& Tween::operator=(Tween other) noexcept {
  std::swap(token_, other.token_);
  std::swap(slot_, other.slot_);
  std::swap(generation_, other.generation_);
  return *this;
}

const TweenRecord* Tween::Find() const {
  TweenSystem* owner = system();
  return owner != nullptr ? owner->Find(slot_, generation_) : nullptr;
}

TweenRecord& Tween::Live() const {
  const TweenRecord* record = Find();
  if (record == nullptr) throw InvalidOperationError("the tween is no longer active");
  return const_cast<TweenRecord&>(*record);
}

TweenRecord& Tween::LiveValue() const {
  TweenRecord& record = Live();
  if (!IsValue(record)) throw InvalidOperationError("a sequence has no value to ease");
  return record;
}

bool Tween::IsActive() const {
  return Find() != nullptr;
}

bool Tween::IsComplete() const {
  const TweenRecord* record = Find();
  return record != nullptr && record->completed;
}

bool Tween::IsPlaying() const {
  const TweenRecord* record = Find();
  return record != nullptr && !record->completed;
}

float Tween::length() const {
  // Length indexes the slot without comparing generations, so Find must confirm first that the
  // slot still holds this tween.
  return Find() != nullptr ? static_cast<float>(system()->Length(slot_)) : 0.0f;
}

Tween& Tween::SetDelay(float seconds) {
  TweenRecord& record = Live();
  if (!std::isfinite(seconds) || seconds < 0.0f) {
    throw ArgumentError("a tween's delay must be a finite number of seconds, 0 or more");
  }
  record.delay = seconds;
  return *this;
}

Tween& Tween::SetEase(Ease ease) {
  TweenRecord& record = LiveValue();
  record.ease = ease;
  // A named ease replaces a curve set earlier: the curve's keys stay stored but are no longer
  // read.
  record.curved = false;
  return *this;
}

Tween& Tween::SetOvershoot(float overshoot) {
  TweenRecord& record = LiveValue();
  if (!std::isfinite(overshoot)) throw ArgumentError("a tween's overshoot must be finite");
  record.overshoot = overshoot;
  return *this;
}

Tween& Tween::SetEase(const Curve& curve) {
  TweenRecord& record = LiveValue();
  record.more->curve.Assign(curve);
  record.curved = true;
  return *this;
}

Tween& Tween::From(float value) {
  return SetFrom(&value, 1);
}

Tween& Tween::From(Vector2 value) {
  const float channels[] = {value.x, value.y};
  return SetFrom(channels, 2);
}

Tween& Tween::From(Vector3 value) {
  const float channels[] = {value.x, value.y, value.z};
  return SetFrom(channels, 3);
}

Tween& Tween::From(Color value) {
  const float channels[] = {value.r, value.g, value.b, value.a};
  return SetFrom(channels, 4);
}

// A Value record needs exactly its own channel count, a Rotation three Euler angles. Other kinds
// are refused here, so a punch or a sequence gives ArgumentError.
Tween& Tween::SetFrom(const float* channels, int count) {
  TweenRecord& record = Live();
  const bool fits = record.kind == TweenKind::Value
                        ? count == record.channels
                        : record.kind == TweenKind::Rotation && count == 3;
  if (!fits) throw ArgumentError("the from-value does not fit the tweened value");
  for (int i = 0; i < count; ++i) {
    if (!std::isfinite(channels[i])) throw ArgumentError("a tween's from-value must be finite");
    record.more->from[i] = channels[i];
  }
  system()->ApplyFrom(slot_);
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  LiveValue().relative = relative;
  return *this;
}

Tween& Tween::SetIgnoreTimeScale(bool ignore) {
  Live().ignoreTimeScale = ignore;
  return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
  Live().autoKill = autoKill;
  return *this;
}

Tween& Tween::SetTarget(Object& target) {
  TweenRecord& record = LiveValue();
  record.target = Ref<Object>(target);
  // Stays set when the reference goes empty, which is how the system tells a lost target from a
  // tween that had none.
  record.hasTarget = true;
  return *this;
}

Tween& Tween::OnStart(InplaceFunction<void()> callback) {
  TweenRecord& record = Live();
  system()->SetCallback(record.more->onStart, std::move(callback));
  return *this;
}

Tween& Tween::OnUpdate(InplaceFunction<void()> callback) {
  TweenRecord& record = Live();
  // Must be read before the callback is moved on. The system picks its short per-frame path by
  // this flag, so an empty callback brings the tween back to that path.
  record.updating = static_cast<bool>(callback);
  system()->SetCallback(record.onUpdate, std::move(callback));
  return *this;
}

Tween& Tween::OnComplete(InplaceFunction<void()> callback) {
  TweenRecord& record = Live();
  system()->SetCallback(record.more->onComplete, std::move(callback));
  return *this;
}

void Tween::Kill(bool complete) {
  if (TweenSystem* owner = system()) owner->Kill(slot_, generation_, complete);
}

bool Tween::Restart() {
  TweenSystem* owner = system();
  return owner != nullptr && owner->Restart(slot_, generation_);
}

WaitForTween Tween::WaitForCompletion() const {
  return WaitForTween(*this);
}

}  // namespace engine
