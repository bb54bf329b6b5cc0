#include "engine/routine/RoutineScheduler.h"

#include <cmath>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Clock.h"
#include "engine/log/Log.h"
#include "engine/routine/CustomWait.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {

std::string_view NameOf(const Component* host) {
  return host != nullptr ? std::string_view(host->name()) : std::string_view();
}

void WarnRefused(const std::string& name, bool dying) {
  Log::Warning("Routine could not be started because the object '" + name + "' is " +
                   (dying ? "being destroyed" : "inactive"),
               name);
}

void LogRaised(const std::exception_ptr& error, std::string_view context) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& raised) {
    Log::Exception(raised, context);
  } catch (...) {
    Log::Error("Routine raised an error of unknown type", context);
  }
}

// Not-a-number and negative waits are no wait; an infinite one never ends.
double WaitLength(float seconds) {
  return std::isnan(seconds) || seconds < 0.0f ? 0.0 : static_cast<double>(seconds);
}

}  // namespace

RoutineScheduler::BusyScope::BusyScope(RoutineScheduler& scheduler) : scheduler_(scheduler) {
  ++scheduler_.busy_;
}

// Destructors of routine locals may stop or start routines; the scheduler stays busy until the
// records they end are released too.
RoutineScheduler::BusyScope::~BusyScope() {
  if (scheduler_.busy_ > 1) {
    --scheduler_.busy_;
    return;
  }
  scheduler_.records_.ReleasePending();
  --scheduler_.busy_;
}

RoutineScheduler::RoutineScheduler(const Clock& clock)
    : clock_(clock),
      token_(new SchedulerToken(*this)),
      lanes_{RoutineLane(records_), RoutineLane(records_), RoutineLane(records_)} {}

RoutineScheduler::~RoutineScheduler() {
  closing_ = true;
  {
    BusyScope busy(*this);
    for (std::uint32_t slot = 0; slot < records_.size(); ++slot) {
      if (records_.At(slot).host != nullptr) Finish(records_.At(slot));
    }
  }
  token_->Revoke();
  SchedulerToken::Release(token_);
}

RoutineHandle RoutineScheduler::Start(Component& host, EnumeratorRef routine) {
  if (!routine || closing_) return {};
  if (!host.canHostRoutines()) {
    WarnRefused(host.name(), host.dying_ || (host.attached() && host.sceneObject().dying()));
    return {};
  }
  BusyScope busy(*this);
  ReadClock();
  RoutineRecord& record = Acquire(host, std::move(routine));
  RoutineHandle handle(*token_, record.slot, records_.generation(record.slot));
  Advance(record);
  return handle;
}

void RoutineScheduler::Stop(const RoutineHandle& routine) {
  if (!IsRunning(routine)) return;
  BusyScope busy(*this);
  Finish(records_.At(routine.slot_));
}

void RoutineScheduler::StopAll(Component& host) {
  if (host.firstRoutine_ == kNoRoutineSlot) return;
  BusyScope busy(*this);
  while (host.firstRoutine_ != kNoRoutineSlot) Finish(records_.At(host.firstRoutine_));
}

void RoutineScheduler::RunFixedStep() {
  RunQueue(RoutineRecord::kFixedStepQueue);
}

void RoutineScheduler::RunFrame() {
  RunQueue(RoutineRecord::kFrameQueue);
}

void RoutineScheduler::RunEndOfFrame() {
  RunQueue(RoutineRecord::kEndOfFrameQueue);
}

bool RoutineScheduler::IsRunning(const RoutineHandle& routine) const {
  return routine.token_ == token_ && routine.slot_ < records_.size() &&
         records_.Live(routine.slot_, routine.generation_);
}

RoutineRecord& RoutineScheduler::Acquire(Component& host, EnumeratorRef routine) {
  RoutineRecord& record = records_.Acquire();
  record.root = std::move(routine);
  record.queue = RoutineRecord::kQueueCount;
  record.SetTop(record.root.get(), record.root.owned());
  Link(record, host);
  return record;
}

// Puts the record first among the host's routines.
void RoutineScheduler::Link(RoutineRecord& record, Component& host) {
  record.host = &host;
  record.hostPrevious = kNoRoutineSlot;
  record.hostNext = host.firstRoutine_;
  if (record.hostNext != kNoRoutineSlot) records_.At(record.hostNext).hostPrevious = record.slot;
  host.firstRoutine_ = record.slot;
}

void RoutineScheduler::Unlink(RoutineRecord& record) {
  if (record.hostPrevious == kNoRoutineSlot) {
    record.host->firstRoutine_ = record.hostNext;
  } else {
    records_.At(record.hostPrevious).hostNext = record.hostNext;
  }
  if (record.hostNext != kNoRoutineSlot) {
    records_.At(record.hostNext).hostPrevious = record.hostPrevious;
  }
  record.host = nullptr;
}

// Steps the routine until it yields a wait or ends. Returns its next entry when it waits again
// in the queue it was resumed from.
std::optional<RoutineScheduler::Entry> RoutineScheduler::Advance(RoutineRecord& record) {
  const std::uint32_t generation = records_.generation(record.slot);
  for (;;) {
    bool more;
    if (!StepTop(record, generation, more)) return std::nullopt;
    Outcome outcome = Settle(record, more);
    if (!outcome.again) return outcome.staying;
  }
}

// One step of the innermost sequence; a coroutine steps without a virtual call.
bool RoutineScheduler::StepTop(RoutineRecord& record, std::uint32_t generation, bool& more) {
  if (Enumerator* coroutine = record.coroutine) {
    return Step(record.slot, generation, more, [coroutine] { return coroutine->MoveNext(); });
  }
  IEnumerator* top = record.top;
  return Step(record.slot, generation, more, [top] { return top->MoveNext(); });
}

// Runs one step of the routine; false when the routine ended or was stopped in it.
template <class StepFn>
inline bool RoutineScheduler::Step(std::uint32_t slot, std::uint32_t generation, bool& more,
                                   StepFn step) {
  try {
    more = step();
  } catch (...) {
    Failed(slot, generation, std::current_exception());
    return false;
  }
  return records_.Live(slot, generation);
}

// A step or a wait of the routine raised: the error is logged, and the routine ends unless it was
// stopped before (its host may be gone then, so the log names none).
void RoutineScheduler::Failed(std::uint32_t slot, std::uint32_t generation,
                              const std::exception_ptr& error) {
  if (!records_.Live(slot, generation)) {
    LogRaised(error, {});
    return;
  }
  RoutineRecord& record = records_.At(slot);
  LogRaised(error, NameOf(record.host));
  Finish(record);
}

// Acts on what a step produced. Nested sequences start in the same step; when one ends, the
// sequence that yielded it goes on.
RoutineScheduler::Outcome RoutineScheduler::Settle(RoutineRecord& record, bool more) {
  if (!more) {
    if (record.nested.empty()) {
      Finish(record);
      return {};
    }
    record.nested.pop_back();
    if (record.nested.empty()) {
      record.SetTop(record.root.get(), record.root.owned());
    } else {
      record.SetTop(record.nested.back().sequence, record.nested.back().owned);
    }
    return {.again = true, .staying = std::nullopt};
  }
  const Yielded& value = record.coroutine ? record.coroutine->Current() : record.top->Current();
  if (IEnumerator* nested = value.Nested()) {
    const bool owned = value.OwnsNested() && record.TopOwned();
    record.nested.push_back({nested, owned});
    record.SetTop(nested, owned);
    return {.again = true, .staying = std::nullopt};
  }
  const std::optional<Queue> queue = Await(record, value);
  if (!queue) {
    Log::Error("Routine yielded an object that is not a wait", NameOf(record.host));
    Finish(record);
    return {};
  }
  return {.staying = Enqueue(record, *queue)};
}

// Records what the routine waits for; returns the queue that checks it, or nothing when the
// value is no wait.
std::optional<RoutineScheduler::Queue> RoutineScheduler::Await(RoutineRecord& record,
                                                               const Yielded& value) {
  if (value.IsNone()) {
    record.wait = Wait::NextFrame;
  } else if (const auto* seconds = value.Get<WaitSeconds>()) {
    record.wait = seconds->realtime ? Wait::RealSeconds : Wait::Seconds;
    const double now = seconds->realtime ? now_.realtime : now_.time;
    record.resumeAt = now + WaitLength(seconds->seconds);
  } else if (value.Get<WaitEndOfFrame>()) {
    record.wait = Wait::Queue;
    return RoutineRecord::kEndOfFrameQueue;
  } else if (value.Get<WaitFixedStep>()) {
    record.wait = Wait::Queue;
    return RoutineRecord::kFixedStepQueue;
  } else if (const auto* routine = value.Get<RoutineHandle>()) {
    record.wait = Wait::Routine;
    record.awaited = *routine;
  } else if (auto* custom = value.As<CustomWait>()) {
    record.wait = Wait::Custom;
    record.custom = custom;
  } else {
    return std::nullopt;
  }
  return RoutineRecord::kFrameQueue;
}

// Whether a frame wait other than a coroutine's next frame is over.
bool RoutineScheduler::Ready(RoutineRecord& record) {
  switch (record.wait) {
    case Wait::NextFrame:
    case Wait::Queue:
      return true;
    case Wait::Seconds:
      return now_.time >= record.resumeAt;
    case Wait::RealSeconds:
      return now_.realtime >= record.resumeAt;
    case Wait::Routine:
      return !record.awaited.running();
    case Wait::Custom:
      return ReadyCustom(record);
  }
  return false;
}

// The wait's own code may raise, or stop this routine.
bool RoutineScheduler::ReadyCustom(RoutineRecord& record) {
  const std::uint32_t slot = record.slot;
  const std::uint32_t generation = records_.generation(slot);
  bool waiting;
  try {
    waiting = record.custom->keepWaiting();
  } catch (...) {
    Failed(slot, generation, std::current_exception());
    return false;
  }
  return !waiting && records_.Live(slot, generation);
}

// A routine that waits in the queue it was resumed from keeps its place: its entry comes back
// for the pass to write in place. One new to the queue lines up behind.
std::optional<RoutineScheduler::Entry> RoutineScheduler::Enqueue(RoutineRecord& record,
                                                                 Queue queue) {
  const Enumerator::Handle frame =
      record.wait == Wait::NextFrame ? record.frame : Enumerator::Handle();
  const Entry entry{frame, record.slot, records_.generation(record.slot)};
  const bool stays = record.queue == queue;
  record.queue = queue;
  if (stays) return entry;
  lanes_[queue].Arrive(entry, now_.frame + 1);
  return std::nullopt;
}

// Resumes the routines of one queue that are ready. Routines that join the queue during the
// pass wait for the next one. Entries of ended routines are dropped here.
void RoutineScheduler::RunQueue(Queue queue) {
  RoutineLane& lane = lanes_[queue];
  lane.BeginPass();
  BusyScope busy(*this);
  ReadClock();
  if (queue == RoutineRecord::kFrameQueue) {
    lane.RunFrame(now_.frame, [this](const Entry& entry, Enumerator::Handle frame) {
      return FinishEntry(entry, frame);
    });
  } else {
    lane.RunAll([this](const Entry& entry) { return Advance(records_.At(entry.slot)); });
  }
  lane.EndPass();
}

// The rest of a frame-queue entry's step when it was not an owned coroutine's plain wait: the
// routine's next entry, if it stays in the queue.
std::optional<RoutineScheduler::Entry> RoutineScheduler::FinishEntry(const Entry& entry,
                                                                     Enumerator::Handle frame) {
  return frame ? FinishFrameStep({frame, entry.slot, entry.generation}) : ResumeFrameWait(entry);
}

// An owned coroutine's next-frame step yielded something, ended or raised: the record takes
// over.
[[gnu::noinline]] std::optional<RoutineScheduler::Entry> RoutineScheduler::FinishFrameStep(
    Entry entry) {
  bool more;
  if (!Step(entry.slot, entry.generation, more,
            [&entry] { return Enumerator::Stepped(entry.frame); }))
    return std::nullopt;
  RoutineRecord& record = records_.At(entry.slot);
  Outcome outcome = Settle(record, more);
  return outcome.again ? Advance(record) : outcome.staying;
}

// Any other entry of the frame pass: a wait the record describes, or a routine that ended.
[[gnu::noinline]] std::optional<RoutineScheduler::Entry> RoutineScheduler::ResumeFrameWait(
    Entry entry) {
  if (!records_.Live(entry.slot, entry.generation)) return std::nullopt;
  RoutineRecord& record = records_.At(entry.slot);
  if (Ready(record)) return Advance(record);
  if (!records_.Live(entry.slot, entry.generation)) return std::nullopt;  // its custom wait failed
  return entry;
}

void RoutineScheduler::ReadClock() {
  now_.frame = clock_.frameCount();
  now_.time = clock_.time();
  now_.realtime = clock_.realtimeSinceStartup();
}

// Ends the routine at once for everyone asking; its frames are released once nothing is busy.
void RoutineScheduler::Finish(RoutineRecord& record) {
  lanes_[RoutineRecord::kFrameQueue].Disarm(record, records_.generation(record.slot));
  Unlink(record);
  records_.End(record);
  record.queue = RoutineRecord::kQueueCount;
  record.custom = nullptr;
  record.awaited = {};
}

}  // namespace engine
