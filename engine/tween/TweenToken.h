#pragma once

#include <cstdint>

namespace engine {

class TweenSystem;

// Shared by a tween system and the handles it gave out, so a handle can tell whether its
// system still runs. Counted by hand: handles stay small. Main thread only.
class TweenToken {
 public:
  explicit TweenToken(TweenSystem& system) : system_(&system) {}

  // The system, or nullptr once it has gone.
  TweenSystem* system() const { return system_; }
  // Called by the system as it goes.
  void Revoke() { system_ = nullptr; }

  void AddRef() { ++refs_; }
  // Drops one holder; the last one deletes the token.
  static void Release(TweenToken* token) {
    if (token != nullptr && --token->refs_ == 0) delete token;
  }

 private:
  TweenSystem* system_;
  std::uint32_t refs_ = 1;  // the system's
};

}  // namespace engine
