#pragma once

#include <memory>
#include <vector>

#include "engine/routine/Enumerator.h"
#include "framework/EmptyBlock.h"
#include "framework/IResumable.h"

namespace fw {

// Runs one block and the blocks it nests, one step at a time. A step may yield nothing (wait
// for the next resume), a nested block (run inside this routine, in the same resume) or an
// IOperation (executed at once against this routine). An error raised by a step leaves Resume.
class Routine : public IResumable {
 public:
  // An element that acts on the routine running it.
  class IOperation : public engine::Yieldable {
   public:
    virtual void Execute(Routine& routine) = 0;
  };

  // A shared block that ends at its first step.
  static EmptyBlock Empty;

  explicit Routine(engine::EnumeratorRef block);
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() override;

  bool Finished() const override { return _current == nullptr; }
  // Steps the current block until one waits or the outermost block ends.
  void Resume(float delta) override;
  // Disposes the current block and every suspended outer block; the routine is then finished.
  void Dispose();

  // The time step of the resume in progress on this thread.
  static float Delta();
  // A block that waits for `remain` seconds of resume time.
  static engine::Enumerator Sleep(float remain);

 private:
  void Step();
  void Nest(engine::EnumeratorRef inner);
  void Resurface();

  engine::EnumeratorRef _block;
  // What _block refers to, kept at hand for stepping.
  engine::IEnumerator* _current;
  // Suspended outer blocks, innermost last; created on the first nesting.
  std::unique_ptr<std::vector<engine::EnumeratorRef>> _stack;
};

}  // namespace fw
