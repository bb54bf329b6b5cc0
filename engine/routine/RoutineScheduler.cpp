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
    for (std::uint32_t slot = 0; slot < generations_.size(); ++slot) {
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
  const RoutineHandle handle(serial_, record.slot, generations_[record.slot]);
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
  for (std::uint32_t slot = 0; slot < generations_.size(); ++slot) {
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
  return routine.scheduler_ == serial_ && routine.slot_ < generations_.size() &&
         Live(routine.slot_, routine.generation_);
}

// A borrowed sequence may be disposed by its owner at any time, and the sequences it owns with
// it, so only a coroutine the routine owns all the way down from its root is stepped by its frame.
void RoutineScheduler::SetTop(Record& record, IEnumerator* top, bool owned) {
  record.top = top;
  record.coroutine = dynamic_cast<Enumerator*>(top);
  record.frame = record.coroutine && owned ? record.coroutine->frame() : Enumerator::Handle();
}

bool RoutineScheduler::TopOwned(const Record& record) {
  return record.nested.empty() ? record.root.owned() : record.nested.back().owned;
}

RoutineScheduler::Record& RoutineScheduler::Acquire(const Component& host, EnumeratorRef routine) {
  Record* record;
  if (free_.empty()) {
    const auto slot = static_cast<std::uint32_t>(generations_.size());
    if (slot % kChunkSize == 0) chunks_.push_back(std::make_unique<Record[]>(kChunkSize));
    generations_.push_back(1);
    record = &RecordAt(slot);
    record->slot = slot;
  } else {
    record = free_.back();
    free_.pop_back();
  }
  record->host = &host;
  record->root = std::move(routine);
  record->queue = kQueueCount;
  SetTop(*record, record->root.get(), record->root.owned());
  return *record;
}

// Steps the routine until it yields a wait or ends.
void RoutineScheduler::Advance(Record& record) {
  const std::uint32_t generation = generations_[record.slot];
  bool more;
  while (StepTop(record, generation, more) && Settle(record, more)) {
  }
}

// One step of the innermost sequence; a coroutine steps without a virtual call.
bool RoutineScheduler::StepTop(Record& record, std::uint32_t generation, bool& more) {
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
  return Live(slot, generation);
}

// A step or a wait of the routine raised: it ends, unless it was stopped before.
void RoutineScheduler::Failed(std::uint32_t slot, std::uint32_t generation,
                              const std::exception_ptr& error) {
  if (!Live(slot, generation)) return;
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& raised) {
    Fail(RecordAt(slot), &raised);
  } catch (...) {
    Fail(RecordAt(slot), nullptr);
  }
}

// Acts on what a step produced; true when the routine steps again at once. Nested sequences
// start in the same step; when one ends, the sequence that yielded it goes on.
bool RoutineScheduler::Settle(Record& record, bool more) {
  if (!more) {
    if (record.nested.empty()) {
      Finish(record);
      return false;
    }
    record.nested.pop_back();
    if (record.nested.empty()) {
      SetTop(record, record.root.get(), record.root.owned());
    } else {
      SetTop(record, record.nested.back().sequence, record.nested.back().owned);
    }
    return true;
  }
  const Yielded& value = record.coroutine ? record.coroutine->Current() : record.top->Current();
  if (IEnumerator* nested = value.Nested()) {
    const bool owned = value.OwnsNested() && TopOwned(record);
    record.nested.push_back({nested, owned});
    SetTop(record, nested, owned);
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

// Whether a frame wait other than a coroutine's next frame is over.
bool RoutineScheduler::Ready(Record& record) {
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
  const std::uint32_t slot = record.slot;
  const std::uint32_t generation = generations_[slot];
  bool waiting;
  try {
    waiting = record.custom->keepWaiting();
  } catch (...) {
    Failed(slot, generation, std::current_exception());
    return false;
  }
  return !waiting && Live(slot, generation);
}

// A routine that waits in the queue it was resumed from keeps its place; one new to the queue
// lines up behind.
void RoutineScheduler::Enqueue(Record& record, Queue queue) {
  Lane& lane = lanes_[queue];
  const Enumerator::Handle frame =
      record.wait == Wait::kNextFrame ? record.frame : Enumerator::Handle();
  const Entry entry{frame, record.slot, generations_[record.slot]};
  if (record.queue == queue) {
    lane.staying = entry;
  } else {
    lane.arriving.push_back({entry, clock_.frame + 1});
  }
  record.queue = queue;
}

// Resumes the routines of one queue that are ready. Routines that join the queue during the
// pass wait for the next one. Entries of ended routines are dropped here.
void RoutineScheduler::RunQueue(Queue queue) {
  Lane& lane = lanes_[queue];
  if (lane.passing) throw InvalidOperationError("a routine pass is already running");
  BusyScope busy(*this);
  lane.passing = true;
  ReadClock();
  if (queue == kFrameQueue) {
    RunFrameLane(lane);
  } else {
    for (const Arrival& arrival : lane.arriving) lane.waiting.push_back(arrival.entry);
    lane.arriving.clear();
    lane.waiting.resize(RunQueuedEntries(lane));
  }
  lane.passing = false;
}

// The waiting routines had their step in an earlier frame, so a second pass within one frame
// skips them; arrivals follow them, the first time they are due.
void RoutineScheduler::RunFrameLane(Lane& lane) {
  lane.incoming.swap(lane.arriving);
  if (clock_.frame > lane.lastFrame) lane.waiting.resize(RunFrameEntries(lane));
  lane.lastFrame = clock_.frame;
  RunArrivals(lane);
}

// The frame pass, the one that runs for nearly every routine every frame. Kept small so its
// state stays in registers; everything but an owned coroutine's next-frame step is out of line.
// An entry with a frame is stepped without asking whether its routine still runs: a routine that
// ends takes the frame out of its entry (Disarm), and the pass asks then. That holds for a step
// that stops its own routine too, so a write-back copies the entry as it is now. Until an entry
// drops out every entry stays where it is; from then on entries are read through `in` and
// written back through `out`, which never overtakes it.
std::size_t RoutineScheduler::RunFrameEntries(Lane& lane) {
  Entry* const first = lane.waiting.data();  // stays put: arrivals go to `arriving`
  Entry* const last = first + lane.waiting.size();
  Entry* in = first;
  for (; in != last; ++in) {
    const Enumerator::Handle frame = in->frame;
    if (frame && Enumerator::StepWaits(frame)) [[likely]]
      continue;
    const std::optional<Entry> next = FinishEntry(*in, frame);
    if (!next) break;
    Place(*next, first, in);
  }
  if (in == last) return lane.waiting.size();
  Entry* out = in;
  for (++in; in != last; ++in) {
    const Enumerator::Handle frame = in->frame;
    if (frame && Enumerator::StepWaits(frame)) [[likely]] {
      Place(*in, first, out++);
      continue;
    }
    if (const std::optional<Entry> next = FinishEntry(*in, frame)) Place(*next, first, out++);
  }
  return static_cast<std::size_t>(out - first);
}

// The rest of a frame-queue entry's step when it was not an owned coroutine's plain wait: the
// routine's next entry, if it stays in the queue.
std::optional<RoutineScheduler::Entry> RoutineScheduler::FinishEntry(const Entry& entry,
                                                                     Enumerator::Handle frame) {
  return frame ? FinishFrameStep({frame, entry.slot, entry.generation}) : ResumeFrameWait(entry);
}

// Writes a frame-queue entry into `waiting` at `at`, and tells its routine where it is.
[[gnu::noinline]] void RoutineScheduler::Place(const Entry& entry, Entry* first, Entry* at) {
  *at = entry;
  RecordAt(entry.slot).waitingAt = static_cast<std::uint32_t>(at - first);
}

// Steps the arrivals that are due, behind the waiting routines; the others stay in line.
void RoutineScheduler::RunArrivals(Lane& lane) {
  std::size_t early = 0;
  for (std::size_t i = 0; i < lane.incoming.size(); ++i) {
    const Arrival arrival = lane.incoming[i];
    const Entry& entry = arrival.entry;
    if (!Live(entry.slot, entry.generation)) continue;
    if (clock_.frame < arrival.firstFrame) {
      lane.incoming[early++] = arrival;
      continue;
    }
    const Enumerator::Handle frame = entry.frame;
    const std::optional<Entry> next =
        frame && Enumerator::StepWaits(frame) ? entry : FinishEntry(entry, frame);
    if (next && Live(next->slot, next->generation)) {
      lane.waiting.emplace_back();
      Place(*next, lane.waiting.data(), &lane.waiting.back());
    }
  }
  lane.incoming.resize(early);
  lane.incoming.insert(lane.incoming.end(), lane.arriving.begin(), lane.arriving.end());
  lane.arriving.swap(lane.incoming);
  lane.incoming.clear();
}

// The passes of the fixed step and the end of the frame: every routine in them is due.
std::size_t RoutineScheduler::RunQueuedEntries(Lane& lane) {
  Entry* const entries = lane.waiting.data();
  const std::size_t end = lane.waiting.size();
  std::size_t kept = 0;
  for (std::size_t i = 0; i < end; ++i) {
    const Entry entry = entries[i];
    if (!Live(entry.slot, entry.generation)) continue;
    Advance(RecordAt(entry.slot));
    if (std::optional<Entry> next = TakeStaying(lane)) entries[kept++] = *next;
  }
  return kept;
}

// An owned coroutine's next-frame step yielded something, ended or raised: the record takes
// over. Returns the routine's next entry when it stays in the frame queue.
[[gnu::noinline]] std::optional<RoutineScheduler::Entry> RoutineScheduler::FinishFrameStep(
    Entry entry) {
  bool more;
  if (!Step(entry.slot, entry.generation, more,
            [&entry] { return Enumerator::Stepped(entry.frame); }))
    return std::nullopt;
  Record& record = RecordAt(entry.slot);
  if (Settle(record, more)) Advance(record);
  return TakeStaying(lanes_[kFrameQueue]);
}

// Any other entry of the frame pass: a wait the record describes, or a routine that ended. Returns
// the routine's next entry when it stays in the frame queue.
[[gnu::noinline]] std::optional<RoutineScheduler::Entry> RoutineScheduler::ResumeFrameWait(
    Entry entry) {
  if (!Live(entry.slot, entry.generation)) return std::nullopt;
  Record& record = RecordAt(entry.slot);
  if (Ready(record)) {
    Advance(record);
    return TakeStaying(lanes_[kFrameQueue]);
  }
  if (!Live(entry.slot, entry.generation)) return std::nullopt;  // its custom wait failed
  return entry;
}

// After a full step: the routine's next entry when it waits in the lane again.
std::optional<RoutineScheduler::Entry> RoutineScheduler::TakeStaying(Lane& lane) {
  return std::exchange(lane.staying, std::nullopt);
}

void RoutineScheduler::ReadClock() {
  clock_.frame = Time::frameCount();
  clock_.time = Time::time();
  clock_.realtime = Time::realtimeSinceStartup();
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
  Disarm(record);
  ++generations_[record.slot];
  record.queue = kQueueCount;
  record.host = nullptr;
  record.custom = nullptr;
  record.awaited = {};
  pending_.push_back(&record);
}

// Takes the frame out of the routine's frame-queue entry, if it has one in `waiting`.
void RoutineScheduler::Disarm(const Record& record) {
  std::vector<Entry>& waiting = lanes_[kFrameQueue].waiting;
  if (record.waitingAt >= waiting.size()) return;
  Entry& entry = waiting[record.waitingAt];
  if (entry.slot == record.slot && entry.generation == generations_[record.slot]) entry.frame = {};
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
  record.frame = {};
  {
    EnumeratorRef root = std::move(record.root);
    record.root.reset();
  }
  free_.push_back(&record);
}

}  // namespace engine
