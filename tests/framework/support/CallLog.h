#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Records the framework's calls into test doubles as "who.what", with the frame they came in.
// The recorders write to the current log; `onCall` lets a test react to a call as it happens.
class CallLog {
 public:
  struct Call {
    std::string name;
    std::int64_t frame;
  };

  CallLog();
  ~CallLog();
  CallLog(const CallLog&) = delete;
  CallLog& operator=(const CallLog&) = delete;

  static void Record(std::string_view who, std::string_view what);

  // Call names in order; with a prefix, only those starting with it ("logic.").
  std::vector<std::string> Names(std::string_view prefix = {}) const;
  std::vector<std::string> NamesInFrame(std::int64_t frame, std::string_view prefix = {}) const;
  // Call names with their frames, "logic.OnGameEnd@6".
  std::vector<std::string> Timeline(std::string_view prefix = {}) const;
  // The frame of the n-th call of that name, or -1.
  std::int64_t FrameOf(std::string_view name, int occurrence = 0) const;
  int Count(std::string_view name) const;
  void Clear() { calls_.clear(); }

  std::function<void(const std::string& name)> onCall;

 private:
  static CallLog* current_;
  CallLog* previous_;
  std::vector<Call> calls_;
};
