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
  if (handle_) std::exchange(handle_, {}).destroy();
}

void Enumerator::RaiseError() {
  std::rethrow_exception(std::exchange(handle_.promise().error, nullptr));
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
  const auto* nested = std::get_if<EnumeratorRef>(&value_);
  return nested ? nested->get() : nullptr;
}

EnumeratorRef Yielded::TakeNested() {
  auto* nested = std::get_if<EnumeratorRef>(&value_);
  if (!nested) return {};
  EnumeratorRef taken = std::move(*nested);
  value_ = std::monostate{};
  return taken;
}

Yieldable* Yielded::Object() const {
  if (auto* borrowed = std::get_if<Yieldable*>(&value_)) return *borrowed;
  if (auto* owned = std::get_if<std::shared_ptr<Yieldable>>(&value_)) return owned->get();
  return nullptr;
}

}  // namespace engine
