#include "engine/routine/Enumerator.h"

#include "engine/core/Errors.h"

namespace engine {

namespace {
const Yielded kNothing;
}

void IEnumerator::Reset() {
  throw NotSupportedError("not supported");
}

Enumerator& Enumerator::operator=(Enumerator&& other) noexcept {
  if (this != &other) {
    Dispose();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

void Enumerator::Dispose() {
  if (!handle_) return;
  const Handle frame = std::exchange(handle_, {});
  frame.promise().state.current.~Yielded();
  frame.destroy();
}

bool Enumerator::Stepped(Handle frame) {
  Yielded& current = frame.promise().state.current;
  if (current.IsRaised()) std::rethrow_exception(current.TakeRaised());
  return !current.IsEnded();
}

const Yielded& Enumerator::Nothing() {
  return kNothing;
}

IEnumerator* EnumeratorRef::get() const {
  struct Visitor {
    IEnumerator* operator()(std::monostate) const { return nullptr; }
    IEnumerator* operator()(const Enumerator& e) const { return const_cast<Enumerator*>(&e); }
    IEnumerator* operator()(const std::unique_ptr<IEnumerator>& e) const { return e.get(); }
    IEnumerator* operator()(IEnumerator* e) const { return e; }
  };
  return std::visit(Visitor{}, value_);
}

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
  value_ = std::monostate{};
  return taken;
}

Yielded::~Yielded() = default;

void Yielded::Clear() noexcept {
  value_ = std::monostate{};
}

void Yielded::SetRaised() noexcept {
  value_ = Raised{std::current_exception()};
}

void Yielded::SetEnded() noexcept {
  value_ = Ended{};
}

std::exception_ptr Yielded::TakeRaised() {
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
