/*
 * Reads and empties the variant that carries one step's result. Nested() and Object() look without
 * taking, while TakeNested() moves a sequence out. A coroutine's end or error sits in the same
 * storage, so setting either discards the value held before.
 */
#include "engine/routine/Yielded.h"

#include <utility>

#include "engine/routine/Enumerator.h"

namespace engine {

IEnumerator* Yielded::Nested() const {
  if (const auto* owned = std::get_if<Enumerator>(&value_)) return const_cast<Enumerator*>(owned);
  if (const auto* owned = std::get_if<std::unique_ptr<IEnumerator>>(&value_)) return owned->get();
  if (const auto* borrowed = std::get_if<IEnumerator*>(&value_)) return *borrowed;
  return nullptr;
}

bool Yielded::OwnsNested() const {
  return std::holds_alternative<Enumerator>(value_) ||
         std::holds_alternative<std::unique_ptr<IEnumerator>>(value_);
}

EnumeratorRef Yielded::TakeNested() {
  EnumeratorRef taken;
  if (auto* owned = std::get_if<Enumerator>(&value_)) {
    taken = std::move(*owned);
  } else if (auto* owned = std::get_if<std::unique_ptr<IEnumerator>>(&value_)) {
    taken = std::move(*owned);
  } else if (auto* borrowed = std::get_if<IEnumerator*>(&value_)) {
    taken = **borrowed;
  } else {
    return taken;
  }
  // A moved-from alternative still counts as held, so without this reset IsNone() would stay
  // false.
  value_ = std::monostate{};
  return taken;
}

Yielded::~Yielded() = default;

void Yielded::Clear() noexcept {
  value_ = std::monostate{};
}

void Yielded::SetRaised() noexcept {
  // Call it while an exception is being handled; otherwise current_exception() is null.
  value_ = Raised{std::current_exception()};
}

void Yielded::SetEnded() noexcept {
  value_ = Ended{};
}

std::exception_ptr Yielded::TakeRaised() {
  // std::get throws std::bad_variant_access unless an error is held. Switching to Ended afterwards
  // hands each error out once.
  std::exception_ptr error = std::move(std::get<Raised>(value_).error);
  value_ = Ended{};
  return error;
}

Yieldable* Yielded::Object() const {
  if (auto* borrowed = std::get_if<Yieldable*>(&value_)) return *borrowed;
  if (auto* owned = std::get_if<std::shared_ptr<Yieldable>>(&value_)) return owned->get();
  return nullptr;
}

}  // namespace engine
