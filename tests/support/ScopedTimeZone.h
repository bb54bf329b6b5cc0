#pragma once

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

// Sets the process's time zone (a POSIX TZ rule, so no zone files are needed) for the
// scope, and restores the one before.
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* rule) {
    if (const char* before = std::getenv("TZ")) before_ = before;
    setenv("TZ", rule, 1);
    tzset();
  }
  ~ScopedTimeZone() {
    if (before_) {
      setenv("TZ", before_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  ScopedTimeZone(const ScopedTimeZone&) = delete;
  ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

  // Central Europe: UTC+1, and UTC+2 from the last Sunday of March to that of October.
  static constexpr const char* kCentralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";

 private:
  std::optional<std::string> before_;
};
