#include "framework/Routine.h"

#include <new>
#include <utility>

#include "engine/core/Errors.h"

namespace fw {

namespace {

[[noreturn]] void ThrowBadElement() {
  throw engine::InvalidOperationError("Return type is not ether an iterator or an operation");
}

}  // namespace

constinit EmptyBlock Routine::Empty;

Routine::Routine(engine::EnumeratorRef block) : _head(NewHead(*this)), _block(std::move(block)) {
  Point();
}

std::unique_ptr<Routine::Head, Routine::HeadRelease> Routine::NewHead(Routine& routine) {
  void* memory = engine::FramePool::Allocate(sizeof(Head));
  return std::unique_ptr<Head, HeadRelease>(new (memory) Head{{}, &routine});
}

void Routine::HeadRelease::operator()(Head* head) const noexcept {
  head->~Head();
  engine::FramePool::Release(head, sizeof(Head));
}

Routine::~Routine() {
  Dispose();
}

void Routine::Dispose() {
  if (_current) CountEnding();
  _head->frame = {};
  _block.reset();
  _current = nullptr;
  if (!_stack) return;
  while (!_stack->empty()) _stack->pop_back();
}

// The rest of a coroutine step that did not simply wait.
void Routine::Continue() {
  if (Settle(Stepped())) Step();
}

// An operation may dispose the routine, so the loop re-checks the current block.
void Routine::Step() {
  while (_current && Settle(StepCurrent())) {
  }
}

bool Routine::StepCurrent() {
  if (!_head->frame) return _current->MoveNext();
  return engine::Enumerator::StepWaits(_head->frame) || Stepped();
}

// Passes on the outcome of the frame's step. An ended or raised block leaves the direct path:
// the next step finds it ended and lets it go.
bool Routine::Stepped() {
  const engine::Enumerator::Handle frame = _head->frame;
  if (frame.done()) _head->frame = {};
  return engine::Enumerator::Stepped(frame);
}

// Acts on a step of the current block; true when the routine steps again in this resume.
bool Routine::Settle(bool more) {
  if (!more) {
    Resurface();
    return true;
  }
  // A block keeps its element in its own mutable state; a nested block is moved out of it.
  auto& element = const_cast<engine::Yielded&>(_current->Current());
  if (element.IsNone()) return false;
  if (element.Nested()) {
    Nest(element.TakeNested());
    return true;
  }
  // A coroutine block stepped directly keeps its value until it yields the next one: the value
  // is taken out of it, so an operation lives for its execution only.
  engine::Yielded taken;
  const engine::Yielded* value = &element;
  if (_head->frame) value = &(taken = std::move(element));
  auto* operation = value->As<IOperation>();
  if (!operation) ThrowBadElement();
  operation->Execute(*this);
  return true;
}

void Routine::Nest(engine::EnumeratorRef inner) {
  if (!_stack) _stack = std::make_unique<std::vector<engine::EnumeratorRef>>();
  _stack->push_back(std::move(_block));
  _block = std::move(inner);
  Point();
}

// The current block has ended: dispose it and continue the block that nested it, if any.
void Routine::Resurface() {
  _block.reset();
  Point();
  if (!_stack || _stack->empty()) {
    CountEnding();
    return;
  }
  _block = std::move(_stack->back());
  _stack->pop_back();
  Point();
}

void Routine::Point() {
  _current = _block.get();
  engine::Enumerator* coroutine = _block.coroutine();
  _head->frame =
      coroutine && !coroutine->Done() ? coroutine->frame() : engine::Enumerator::Handle();
}

engine::Enumerator Routine::Sleep(float remain) {
  if (!(remain > 0.0f)) co_return;
  co_yield nullptr;
  while ((remain -= Delta()) > 0.0f) co_yield nullptr;
}

}  // namespace fw
