/*
 * Collects calls into test doubles in the order they come and answers queries by name, prefix or
 * frame. The logs are chained through a static pointer: a new CallLog becomes the target of
 * Record, and its destructor puts the previous one back. Logs must therefore be destroyed in the
 * reverse order of their creation.
 */
#include "tests/framework/support/CallLog.h"

#include <algorithm>

#include "engine/core/Time.h"

CallLog* CallLog::current_ = nullptr;

CallLog::CallLog() : previous_(current_) {
  current_ = this;
}

CallLog::~CallLog() {
  current_ = previous_;
}

void CallLog::Record(std::string_view who, std::string_view what) {
  if (current_ == nullptr) return;
  std::string name = std::string(who) + "." + std::string(what);
  current_->calls_.push_back({name, engine::Time::frameCount()});
  // Runs after the call is stored, so the handler already finds it in the log's queries.
  if (current_->onCall) current_->onCall(name);
}

std::vector<std::string> CallLog::Names(std::string_view prefix) const {
  std::vector<std::string> names;
  for (const Call& call : calls_) {
    if (call.name.starts_with(prefix)) names.push_back(call.name);
  }
  return names;
}

std::vector<std::string> CallLog::NamesInFrame(std::int64_t frame, std::string_view prefix) const {
  std::vector<std::string> names;
  for (const Call& call : calls_) {
    if (call.frame == frame && call.name.starts_with(prefix)) names.push_back(call.name);
  }
  return names;
}

std::vector<std::string> CallLog::Timeline(std::string_view prefix) const {
  std::vector<std::string> timeline;
  for (const Call& call : calls_) {
    if (call.name.starts_with(prefix))
      timeline.push_back(call.name + "@" + std::to_string(call.frame));
  }
  return timeline;
}

std::int64_t CallLog::FrameOf(std::string_view name, int occurrence) const {
  for (const Call& call : calls_) {
    // The counter drops only on a matching name, as && stops before it otherwise; occurrence 1
    // thus returns the second match.
    if (call.name == name && occurrence-- == 0) return call.frame;
  }
  return -1;
}

int CallLog::Count(std::string_view name) const {
  return static_cast<int>(std::count_if(calls_.begin(), calls_.end(),
                                        [&](const Call& call) { return call.name == name; }));
}
