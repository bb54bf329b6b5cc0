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

struct RoutineStack {
  std::vector<engine::EnumeratorRef> blocks;
  RoutineStack* nextSpare = nullptr;
};

namespace {

// Read while the thread's other objects go, so it has no destructor of its own.
thread_local bool spareStacksClosed = false;

// The spare stacks of one thread, freed when the thread ends.
struct SpareStacks {
  RoutineStack* head = nullptr;
  ~SpareStacks() {
    spareStacksClosed = true;
    while (head) delete std::exchange(head, head->nextSpare);
  }
};
thread_local SpareStacks spareStacks;

std::unique_ptr<RoutineStack, RoutineStackRelease> TakeStack() {
  RoutineStack* stack = spareStacksClosed ? nullptr : spareStacks.head;
  if (stack == nullptr) return std::unique_ptr<RoutineStack, RoutineStackRelease>(new RoutineStack);
  spareStacks.head = std::exchange(stack->nextSpare, nullptr);
  return std::unique_ptr<RoutineStack, RoutineStackRelease>(stack);
}

}  // namespace

// Only emptied stacks are kept: Dispose has released the blocks by then.
void RoutineStackRelease::operator()(RoutineStack* stack) const noexcept {
  if (spareStacksClosed || !stack->blocks.empty()) {
    delete stack;
    return;
  }
  stack->nextSpare = std::exchange(spareStacks.head, stack);
}

constinit EmptyBlock Routine::Empty;

Routine::Routine(engine::EnumeratorRef block) : head_(NewHead(*this)), _block(std::move(block)) {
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
  for (Executing* executing = executing_; executing; executing = executing->outer) {
    executing->destroyed = true;
  }
  Dispose();
}

void Routine::Dispose() {
  if (current_) CountEnding();
  head_->frame = {};
  current_ = nullptr;
  Release(std::exchange(_block, {}));
  if (!_stack) return;
  while (!_stack->blocks.empty()) {
    Release(std::move(_stack->blocks.back()));
    _stack->blocks.pop_back();
  }
}

// A block let go while an operation runs waits for the operation to return.
void Routine::Release(engine::EnumeratorRef block) {
  if (executing_) executing_->released.push_back(std::move(block));
}

// The rest of a coroutine step that did not simply wait.
void Routine::Continue() {
  if (Settle(Stepped())) Step();
}

// An operation may dispose the routine, so the loop re-checks the current block.
void Routine::Step() {
  while (current_ && Settle(StepCurrent())) {
  }
}

bool Routine::StepCurrent() {
  if (!head_->frame) return current_->MoveNext();
  return engine::Enumerator::StepWaits(head_->frame) || Stepped();
}

// Passes on the outcome of the frame's step. An ended or raised block leaves the direct path:
// the next step finds it ended and lets it go.
bool Routine::Stepped() {
  const engine::Enumerator::Handle frame = head_->frame;
  if (frame.done()) head_->frame = {};
  return engine::Enumerator::Stepped(frame);
}

// Acts on a step of the current block; true when the routine steps again in this resume.
// Once an operation has destroyed the routine, nothing here touches it again.
bool Routine::Settle(bool more) {
  if (!more) {
    Resurface();
    return true;
  }
  // A block keeps its element in its own mutable state; a nested block is moved out of it.
  auto& element = const_cast<engine::Yielded&>(current_->Current());
  if (element.IsNone()) return false;
  if (element.Nested()) {
    Nest(element.TakeNested());
    return true;
  }
  // A coroutine block stepped directly keeps its value until it yields the next one: the value
  // is taken out of it, so an operation lives for its execution only.
  engine::Yielded taken;
  const engine::Yielded* value = &element;
  if (head_->frame) value = &(taken = std::move(element));
  auto* operation = value->As<IOperation>();
  if (!operation) ThrowBadElement();
  return Execute(*operation);
}

// The operation may dispose or destroy this routine, whatever kind of block yielded it: the
// blocks let go meanwhile, the operation's own among them, are released once it has returned.
bool Routine::Execute(IOperation& operation) {
  Executing executing{executing_, {}};
  executing_ = &executing;
  struct Restore {
    Routine& routine;
    const Executing& executing;
    ~Restore() {
      if (!executing.destroyed) routine.executing_ = executing.outer;
    }
  } restore{*this, executing};
  operation.Execute(*this);
  return !executing.destroyed;
}

void Routine::Nest(engine::EnumeratorRef inner) {
  if (!_stack) _stack = TakeStack();
  _stack->blocks.push_back(std::move(_block));
  _block = std::move(inner);
  Point();
}

// The current block has ended: dispose it and continue the block that nested it, if any.
void Routine::Resurface() {
  Release(std::exchange(_block, {}));
  Point();
  if (!_stack || _stack->blocks.empty()) {
    CountEnding();
    return;
  }
  _block = std::move(_stack->blocks.back());
  _stack->blocks.pop_back();
  Point();
}

void Routine::Point() {
  current_ = _block.get();
  engine::Enumerator* coroutine = _block.coroutine();
  head_->frame =
      coroutine && !coroutine->Done() ? coroutine->frame() : engine::Enumerator::Handle();
}

engine::Enumerator Routine::Sleep(float remain) {
  if (!(remain > 0.0f)) co_return;
  co_yield nullptr;
  while ((remain -= Delta()) > 0.0f) co_yield nullptr;
}

}  // namespace fw
