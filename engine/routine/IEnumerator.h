#pragma once

namespace engine {

class Yielded;

// A step sequence: MoveNext advances one step and returns false once it has ended;
// Current is what the last step produced. Both kinds of routine in the game are these.
class IEnumerator {
 public:
  virtual ~IEnumerator() = default;
  virtual bool MoveNext() = 0;
  virtual const Yielded& Current() const = 0;
  // Step sequences cannot be rewound; raises NotSupportedError("not supported").
  virtual void Reset();
};

}  // namespace engine
