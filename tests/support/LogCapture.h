#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log/Log.h"

// Records every message the log writes while it is alive, so tests can assert the exact
// texts. Captures may nest; each sees everything logged during its own lifetime.
class LogCapture : public engine::ILogListener {
 public:
  LogCapture();
  ~LogCapture() override;
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  bool Contains(engine::LogLevel level, std::string_view exactMessage) const;
  std::vector<std::string> Messages(engine::LogLevel level) const;
  std::vector<engine::LogEntry> Entries() const;
  std::size_t Count(engine::LogLevel level) const;
  void Clear();

  void OnLog(const engine::LogEntry& entry) override;

 private:
  mutable std::mutex mutex_;
  std::vector<engine::LogEntry> entries_;
};
