#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "engine/routine/Enumerator.h"
#include "viewsystem/MicroRoutineEntry.h"

namespace vs {

// The light runner of the view elements' routines: one step of every routine per pass,
// whatever the routine yields. The controller runs one pass late in every frame.
class MicroRoutine {
 public:
  using ExceptionCallback = std::function<void(const std::exception&)>;

  explicit MicroRoutine(ExceptionCallback unhandledExceptionCallback = {});
  ~MicroRoutine();
  MicroRoutine(const MicroRoutine&) = delete;
  MicroRoutine& operator=(const MicroRoutine&) = delete;

  // Runs the routine's first step now. A routine that ends (or fails) in it is not added and
  // the result is empty; otherwise it is stepped from the next pass on (or later in this
  // pass, when a routine of the pass adds it).
  MicroRoutineEntry AddRoutine(engine::Enumerator enumerator);
  // Stops a routine. During a pass it is not stepped again, and it leaves the list at the end
  // of the pass; otherwise it leaves at once. Empty and stale handles are ignored.
  void RemoveRoutine(const MicroRoutineEntry& entry);
  // One step pass. A step that raises drops its routine and hands the error to the callback.
  void Update();

  // Whether the entry's routine is still listed and not removed.
  bool IsRunning(const MicroRoutineEntry& entry) const;
  // Routines listed now (removed ones included until the end of the pass).
  std::size_t routineCount() const { return routines_.size(); }
  bool running() const { return running_; }
  void SetUnhandledExceptionCallback(ExceptionCallback callback);

 private:
  struct Record {
    engine::Enumerator ie;
    std::uint32_t generation = 0;
    bool live = false;
    bool removed = false;
  };
  static constexpr std::uint32_t kEmptySlot = UINT32_MAX;

  std::uint32_t Acquire(engine::Enumerator&& enumerator);
  void Release(std::uint32_t slot);
  Record* Find(const MicroRoutineEntry& entry) const;
  // Steps one listed routine; false when it has ended, failed or been removed by the step.
  void StepAt(std::size_t index);
  void Report(const std::exception& error) const;
  void ReportCurrent() const;
  void SweepRemoved();

  std::vector<std::uint32_t> routines_;  // record slots in adding order; may hold kEmptySlot
  ExceptionCallback unhandledExceptionCallback_;
  std::vector<MicroRoutineEntry> removeQueue_;
  std::vector<std::unique_ptr<Record>> records_;
  std::vector<std::uint32_t> freeRecords_;
  bool running_ = false;
};

}  // namespace vs
