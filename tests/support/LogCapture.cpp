/*
 * Collects the engine's log entries so tests can query them. Construction registers the object as
 * a listener and destruction removes it; in between, OnLog appends entries in arrival order. Each
 * access to the list takes the same mutex, so logging and querying may happen on different
 * threads.
 */
#include "tests/support/LogCapture.h"

#include <algorithm>

LogCapture::LogCapture() {
  engine::Log::AddListener(this);
}

LogCapture::~LogCapture() {
  // Unregistering happens while mutex_ and entries_ still exist.
  engine::Log::RemoveListener(this);
}

bool LogCapture::Contains(engine::LogLevel level, std::string_view exactMessage) const {
  std::lock_guard lock(mutex_);
  return std::any_of(entries_.begin(), entries_.end(), [&](const engine::LogEntry& entry) {
    return entry.level == level && entry.message == exactMessage;
  });
}

std::vector<std::string> LogCapture::Messages(engine::LogLevel level) const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> messages;
  for (const engine::LogEntry& entry : entries_) {
    if (entry.level == level) messages.push_back(entry.message);
  }
  return messages;
}

std::vector<engine::LogEntry> LogCapture::Entries() const {
  std::lock_guard lock(mutex_);
  // The copy is complete before the lock is released.
  return entries_;
}

std::size_t LogCapture::Count(engine::LogLevel level) const {
  std::lock_guard lock(mutex_);
  return std::count_if(entries_.begin(), entries_.end(),
                       [&](const engine::LogEntry& entry) { return entry.level == level; });
}

void LogCapture::Clear() {
  std::lock_guard lock(mutex_);
  entries_.clear();
}

void LogCapture::OnLog(const engine::LogEntry& entry) {
  std::lock_guard lock(mutex_);
  entries_.push_back(entry);
}
