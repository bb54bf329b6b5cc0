/*
 * Filters messages by level, prints them to stderr through spdlog and passes them to the
 * registered listeners. All the public logging calls end in Write, which drops what is below the
 * level, builds one LogEntry and delivers it under the lock. The logger, listeners, level and lock
 * live in a single shared Sinks object.
 */
#include "engine/log/Log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <mutex>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/Object.h"

namespace engine {
namespace {

// The order must follow the LogLevel values, as the position is used as the number in both
// directions: "warning" at 1 is LogLevel::Warning.
constexpr std::array<std::string_view, 4> kLevelNames{"info", "warning", "error", "off"};

spdlog::level::level_enum ToSpdlog(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return spdlog::level::info;
    case LogLevel::Warning:
      return spdlog::level::warn;
    case LogLevel::Error:
      return spdlog::level::err;
    case LogLevel::Off:
      break;
  }
  return spdlog::level::off;
}

// The console logger and the listeners, behind one lock so listeners see messages in the
// order the console shows them.
struct Sinks {
  std::mutex mutex;
  spdlog::logger console{"swapsprint", std::make_shared<spdlog::sinks::stderr_color_sink_mt>()};
  std::vector<ILogListener*> listeners;
  // Atomic, so Write can drop a message without taking the lock.
  std::atomic<LogLevel> level{LogLevel::Info};

  Sinks() {
    console.set_pattern("%^[%l]%$ %v");
    // The console lets everything through, which leaves the filtering to Write alone.
    console.set_level(spdlog::level::trace);
  }
};

// Built on first use, so code that logs during static initialisation finds it ready; the language
// makes that first construction thread-safe.
Sinks& TheSinks() {
  static Sinks sinks;
  return sinks;
}

std::string_view NameOf(const Object* context) {
  return context != nullptr ? std::string_view(context->name()) : std::string_view();
}

}  // namespace

std::string_view LogLevelName(LogLevel level) {
  return kLevelNames[static_cast<std::size_t>(level)];
}

bool ParseLogLevel(std::string_view text, LogLevel& level) {
  const auto found = std::find(kLevelNames.begin(), kLevelNames.end(), text);
  if (found == kLevelNames.end()) return false;
  level = static_cast<LogLevel>(found - kLevelNames.begin());
  return true;
}

void Log::Info(std::string_view message, const Object* context) {
  Write(LogLevel::Info, message, NameOf(context));
}

void Log::Warning(std::string_view message, const Object* context) {
  Write(LogLevel::Warning, message, NameOf(context));
}

void Log::Error(std::string_view message, const Object* context) {
  Write(LogLevel::Error, message, NameOf(context));
}

void Log::Exception(const std::exception& error, const Object* context) {
  Write(LogLevel::Error, FullText(error), NameOf(context));
}

void Log::Info(std::string_view message, std::string_view contextName) {
  Write(LogLevel::Info, message, contextName);
}

void Log::Warning(std::string_view message, std::string_view contextName) {
  Write(LogLevel::Warning, message, contextName);
}

void Log::Error(std::string_view message, std::string_view contextName) {
  Write(LogLevel::Error, message, contextName);
}

void Log::Exception(const std::exception& error, std::string_view contextName) {
  Write(LogLevel::Error, FullText(error), contextName);
}

void Log::SetLevel(LogLevel level) {
  TheSinks().level = level;
}

LogLevel Log::Level() {
  return TheSinks().level;
}

// The log keeps the bare pointer and does not own it, so a listener must be removed before it is
// destroyed. One added twice receives each message twice.
void Log::AddListener(ILogListener* listener) {
  Sinks& sinks = TheSinks();
  std::lock_guard lock(sinks.mutex);
  sinks.listeners.push_back(listener);
}

// Removes every entry for this listener. Taking the lock also waits for a delivery running on
// another thread, so no call to the listener is still under way there on return.
void Log::RemoveListener(ILogListener* listener) {
  Sinks& sinks = TheSinks();
  std::lock_guard lock(sinks.mutex);
  std::erase(sinks.listeners, listener);
}

void Log::Write(LogLevel level, std::string_view message, std::string_view contextName) {
  Sinks& sinks = TheSinks();
  // Off has the highest value and would pass the comparison, so it is refused by name as a message
  // level. As the set level it drops everything, since even Error (2) is below 3.
  if (level == LogLevel::Off || level < sinks.level.load()) return;
  const LogEntry entry{level, std::string(message), std::string(contextName)};
  std::lock_guard lock(sinks.mutex);
  if (contextName.empty()) {
    // The message is passed as plain text and not as a format string, so braces in it are printed
    // as they are.
    sinks.console.log(ToSpdlog(level), spdlog::string_view_t(message.data(), message.size()));
  } else {
    sinks.console.log(ToSpdlog(level), "{} (context: {})", entry.message, entry.context);
  }
  for (ILogListener* listener : sinks.listeners) listener->OnLog(entry);
}

}  // namespace engine
