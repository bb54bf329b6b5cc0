#include "engine/routine/RoutineScheduler.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Errors.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/routine/CustomWait.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {

// Live schedulers by serial number, so handles never point at a scheduler that is gone.
struct Registry {
  std::vector<const RoutineScheduler*> schedulers;
  std::vector<std::uint32_t> serials;
  std::uint32_t next = 1;
};

Registry& Schedulers() {
  static Registry registry;
  return registry;
}

std::string_view NameOf(const Component* host) {
  return host ? std::string_view(host->sceneObject().name()) : std::string_view();
}

void WarnRefused(const Component& host) {
  const std::string& name = host.sceneObject().name();
  if (!host.sceneObject().activeInHierarchy()) {
    Log::Warning("Routine could not be started because the object '" + name + "' is inactive",
                 name);
  } else {
    Log::Warning("Routine could not be started because its component on '" + name + "' is disabled",
                 name);
  }
}

}  // namespace

bool RoutineHandle::running() const {
  const RoutineScheduler* scheduler = RoutineScheduler::Find(scheduler_);
  return scheduler && scheduler->IsRunning(*this);
}

RoutineScheduler::BusyScope::BusyScope(RoutineScheduler& scheduler) : scheduler_(scheduler) {
  ++scheduler_.busy_;
}

RoutineScheduler::BusyScope::~BusyScope() {
  if (--scheduler_.busy_ == 0) scheduler_.ReleasePending();
}

RoutineScheduler::RoutineScheduler() {
  Registry& registry = Schedulers();
  serial_ = registry.next++;
  registry.schedulers.push_back(this);
  registry.serials.push_back(serial_);
}

RoutineScheduler::~RoutineScheduler() {
  closing_ = true;
  {
    BusyScope busy(*this);
    for (std::uint32_t slot = 0; slot < recordCount_; ++slot) {
      if (RecordAt(slot).host) Finish(RecordAt(slot));
    }
  }
  Registry& registry = Schedulers();
  const auto at = std::find(registry.serials.begin(), registry.serials.end(), serial_);
  registry.schedulers.erase(registry.schedulers.begin() + (at - registry.serials.begin()));
  registry.serials.erase(at);
}

const RoutineScheduler* RoutineScheduler::Find(std::uint32_t serial) {
  const Registry& registry = Schedulers();
  for (std::size_t i = 0; i < registry.serials.size(); ++i) {
    if (registry.serials[i] == serial) return registry.schedulers[i];
  }
  return nullptr;
}

RoutineHandle RoutineScheduler::Start(Component& host, EnumeratorRef routine) {
  if (!routine || closing_) return {};
  if (!host.isActiveAndEnabled()) {
    WarnRefused(host);
    return {};
  }
  BusyScope busy(*this);
  ReadClock();
  Record& record = Acquire(host, std::move(routine));
  const RoutineHandle handle(serial_, record.slot, record.generation);
  Advance(record);
  return handle;
}

void RoutineScheduler::Stop(RoutineHandle routine) {
  if (!IsRunning(routine)) return;
  BusyScope busy(*this);
  Finish(RecordAt(routine.slot_));
}

void RoutineScheduler::StopAll(const Component& host) {
  BusyScope busy(*this);
  for (std::uint32_t slot = 0; slot < recordCount_; ++slot) {
    if (RecordAt(slot).host == &host) Finish(RecordAt(slot));
  }
}

void RoutineScheduler::RunFixedStep() {
  RunQueue(kFixedStepQueue);
}

void RoutineScheduler::RunFrame() {
  RunQueue(kFrameQueue);
}

void RoutineScheduler::RunEndOfFrame() {
  RunQueue(kEndOfFrameQueue);
}

bool RoutineScheduler::IsRunning(RoutineHandle routine) const {
  return routine.scheduler_ == serial_ && routine.slot_ < recordCount_ &&
         RecordAt(routine.slot_).generation == routine.generation_;
}

void RoutineScheduler::SetTop(Record& record, IEnumerator* top) {
  record.top = top;
  record.coroutine = dynamic_cast<Enumerator*>(top);
}

RoutineScheduler::Record& RoutineScheduler::Acquire(const Component& host, EnumeratorRef routine) {
  Record* record;
  if (free_.empty()) {
    if (recordCount_ % kChunkSize == 0) chunks_.push_back(std::make_unique<Record[]>(kChunkSize));
    record = &RecordAt(recordCount_);
    record->slot = recordCount_++;
  } else {
    record = free_.back();
    free_.pop_back();
  }
  record->host = &host;
  record->root = std::move(routine);
  record->queue = kQueueCount;
  SetTop(*record, record->root.get());
  return *record;
}

// Steps the routine until it yields a wait or ends. Inlined into the pass: it runs for every
// routine every frame.
[[gnu::always_inline]] inline void RoutineScheduler::Advance(Record& record) {
  const std::uint32_t generation = record.generation;
  bool more;
  while (Step(record, generation, more) && Settle(record, more)) {
  }
}

// One step of the innermost sequence; false when the routine ended or was stopped in it.
inline bool RoutineScheduler::Step(Record& record, std::uint32_t generation, bool& more) {
  try {
    more = record.coroutine ? record.coroutine->MoveNext() : record.top->MoveNext();
  } catch (const std::exception& error) {
    if (record.generation == generation) Fail(record, &error);
    return false;
  } catch (...) {
    if (record.generation == generation) Fail(record, nullptr);
    return false;
  }
  return record.generation == generation;
}

// Acts on what a step produced; true when the routine steps again at once.
inline bool RoutineScheduler::Settle(Record& record, bool more) {
  if (more && record.queue == kFrameQueue) {  // the common case: the next frame again
    const Yielded& value = record.coroutine ? record.coroutine->Current() : record.top->Current();
    if (value.IsNone()) {
      record.wait = Wait::kNextFrame;
      record.firstFrame = clock_.frame + 1;
      return false;
    }
  }
  return SettleOther(record, more);
}

// Nested sequences start in the same step; when one ends, the sequence that yielded it goes on.
bool RoutineScheduler::SettleOther(Record& record, bool more) {
  if (!more) {
    if (record.nested.empty()) {
      Finish(record);
      return false;
    }
    record.nested.pop_back();
    SetTop(record, record.nested.empty() ? record.root.get() : record.nested.back());
    return true;
  }
  const Yielded& value = record.coroutine ? record.coroutine->Current() : record.top->Current();
  if (IEnumerator* nested = value.Nested()) {
    record.nested.push_back(nested);
    SetTop(record, nested);
    return true;
  }
  if (!Await(record, value)) {
    Log::Error("Routine yielded an object that is not a wait", NameOf(record.host));
    Finish(record);
  }
  return false;
}

// Records what the routine waits for and moves it to the queue that checks it.
bool RoutineScheduler::Await(Record& record, const Yielded& value) {
  record.firstFrame = clock_.frame + 1;
  if (value.IsNone()) {
    record.wait = Wait::kNextFrame;
  } else if (const auto* seconds = value.Get<WaitSeconds>()) {
    record.wait = seconds->realtime ? Wait::kRealSeconds : Wait::kSeconds;
    const double now = seconds->realtime ? clock_.realtime : clock_.time;
    record.resumeAt = now + static_cast<double>(seconds->seconds);
  } else if (value.Get<WaitEndOfFrame>()) {
    record.wait = Wait::kQueue;
    Enqueue(record, kEndOfFrameQueue);
    return true;
  } else if (value.Get<WaitFixedStep>()) {
    record.wait = Wait::kQueue;
    Enqueue(record, kFixedStepQueue);
    return true;
  } else if (const auto* routine = value.Get<RoutineHandle>()) {
    record.wait = Wait::kRoutine;
    record.awaited = *routine;
  } else if (auto* custom = value.As<CustomWait>()) {
    record.wait = Wait::kCustom;
    record.custom = custom;
  } else {
    return false;
  }
  Enqueue(record, kFrameQueue);
  return true;
}

bool RoutineScheduler::Ready(Record& record) {
  if (record.wait == Wait::kQueue) return true;
  if (clock_.frame < record.firstFrame) return false;
  switch (record.wait) {
    case Wait::kNextFrame:
    case Wait::kQueue:
      return true;
    case Wait::kSeconds:
      return clock_.time >= record.resumeAt;
    case Wait::kRealSeconds:
      return clock_.realtime >= record.resumeAt;
    case Wait::kRoutine:
      return !record.awaited.running();
    case Wait::kCustom:
      return ReadyCustom(record);
  }
  return false;
}

// The wait's own code may raise, or stop this routine.
bool RoutineScheduler::ReadyCustom(Record& record) {
  const std::uint32_t generation = record.generation;
  try {
    const bool waiting = record.custom->keepWaiting();
    return !waiting && record.generation == generation;
  } catch (const std::exception& error) {
    if (record.generation == generation) Fail(record, &error);
  } catch (...) {
    if (record.generation == generation) Fail(record, nullptr);
  }
  return false;
}

void RoutineScheduler::Enqueue(Record& record, Queue queue) {
  if (record.queue == queue) return;
  if (record.queue != kQueueCount) ++stale_[record.queue];
  record.queue = queue;
  queues_[queue].push_back({&record, record.generation});
}

// Resumes the routines of one queue that are ready. The end is noted first: routines that join
// the queue during the pass wait for the next one. Stale entries are swept afterwards.
void RoutineScheduler::RunQueue(Queue queue) {
  if (passing_[queue]) throw InvalidOperationError("a routine pass is already running");
  BusyScope busy(*this);
  passing_[queue] = true;
  ReadClock();
  const std::vector<Entry>& entries = queues_[queue];
  const std::size_t end = entries.size();
  for (std::size_t i = 0; i < end; ++i) {
    Record& record = *entries[i].record;
    if (record.generation != entries[i].generation || record.queue != queue) continue;
    const bool ready =
        record.wait == Wait::kNextFrame ? clock_.frame >= record.firstFrame : Ready(record);
    if (ready) Advance(record);
  }
  if (stale_[queue] != 0) Sweep(queue);
  passing_[queue] = false;
}

void RoutineScheduler::ReadClock() {
  clock_.frame = Time::frameCount();
  clock_.time = Time::time();
  clock_.realtime = Time::realtimeSinceStartup();
}

void RoutineScheduler::Sweep(Queue queue) {
  std::erase_if(queues_[queue], [queue](const Entry& entry) {
    return entry.record->generation != entry.generation || entry.record->queue != queue;
  });
  stale_[queue] = 0;
}

void RoutineScheduler::Fail(Record& record, const std::exception* error) {
  if (error) {
    Log::Exception(*error, NameOf(record.host));
  } else {
    Log::Error("Routine raised an error of unknown type", NameOf(record.host));
  }
  Finish(record);
}

// Ends the routine at once for everyone asking; its frames are released once nothing is busy.
void RoutineScheduler::Finish(Record& record) {
  ++record.generation;
  if (record.queue != kQueueCount) ++stale_[record.queue];
  record.queue = kQueueCount;
  record.host = nullptr;
  record.custom = nullptr;
  record.awaited = {};
  pending_.push_back(&record);
}

// Destructors of routine locals may stop or start routines; stays busy until all are drained.
void RoutineScheduler::ReleasePending() {
  ++busy_;
  while (!pending_.empty()) {
    Record* record = pending_.back();
    pending_.pop_back();
    Release(*record);
  }
  --busy_;
}

void RoutineScheduler::Release(Record& record) {
  record.nested.clear();
  record.top = nullptr;
  record.coroutine = nullptr;
  {
    EnumeratorRef root = std::move(record.root);
    record.root.reset();
  }
  free_.push_back(&record);
}

}  // namespace engine
