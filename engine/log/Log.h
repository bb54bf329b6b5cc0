#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace engine {

class Object;

enum class LogLevel { Info = 0, Warning = 1, Error = 2, Off = 3 };

// Names used on the command line (`--log-level`): "info", "warning", "error", "off".
std::string_view LogLevelName(LogLevel level);
// False, leaving `level` untouched, for any other text.
bool ParseLogLevel(std::string_view text, LogLevel& level);

// One message as the log wrote it; `context` is the context object's name, or empty.
struct LogEntry {
  LogLevel level = LogLevel::Info;
  std::string message;
  std::string context;
};

// Receives every message at or above the log level. Called on the logging thread while
// the log holds its lock, so a listener must not log itself.
class ILogListener {
 public:
  virtual ~ILogListener() = default;
  virtual void OnLog(const LogEntry& entry) = 0;
};

// The game's log: three levels, written to the console and handed to the listeners.
// A context names the object a message is about. Safe to call from any thread.
class Log {
 public:
  static void Info(std::string_view message, const Object* context = nullptr);
  static void Warning(std::string_view message, const Object* context = nullptr);
  static void Error(std::string_view message, const Object* context = nullptr);
  // Logs the error's full text (type name and message) at error level.
  static void Exception(const std::exception& error, const Object* context = nullptr);

  // The same, with the context given by name.
  static void Info(std::string_view message, std::string_view contextName);
  static void Warning(std::string_view message, std::string_view contextName);
  static void Error(std::string_view message, std::string_view contextName);
  static void Exception(const std::exception& error, std::string_view contextName);

  // Messages below this level are dropped; Info by default.
  static void SetLevel(LogLevel level);
  static LogLevel Level();

  static void AddListener(ILogListener* listener);
  static void RemoveListener(ILogListener* listener);

 private:
  static void Write(LogLevel level, std::string_view message, std::string_view contextName);
};

}  // namespace engine
