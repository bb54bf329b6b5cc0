#pragma once

#include <compare>
#include <cstdint>

namespace engine {

// What a calendar time is counted in.
enum class DateTimeKind { Unspecified, Utc, Local };

// A calendar time counted in ticks of 100 ns since 0001-01-01 00:00:00 of the proleptic
// Gregorian calendar, with the kind of clock it was read in.
class DateTime {
 public:
  static constexpr std::int64_t kTicksPerSecond = 10'000'000;
  static constexpr std::int64_t kTicksPerDay = kTicksPerSecond * 86'400;
  // Ticks at 1970-01-01 00:00:00.
  static constexpr std::int64_t kUnixEpochTicks = 719'162 * kTicksPerDay;
  // Ticks at 9999-12-31 23:59:59.9999999.
  static constexpr std::int64_t kMaxTicks = 3'652'059 * kTicksPerDay - 1;

  constexpr DateTime() = default;
  // ArgumentOutOfRangeError outside 0 .. kMaxTicks.
  explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
  // ArgumentOutOfRangeError for a date or time that does not exist.
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
           DateTimeKind kind = DateTimeKind::Unspecified);

  // The system clock now, in UTC.
  static DateTime UtcNow();

  std::int64_t ticks() const { return ticks_; }
  DateTimeKind kind() const { return kind_; }
  int year() const;
  int month() const;
  int day() const;
  int hour() const;
  int minute() const;
  int second() const;

  // ArgumentOutOfRangeError when the result leaves the calendar's range.
  DateTime AddTicks(std::int64_t ticks) const;
  DateTime AddSeconds(double seconds) const;
  DateTime AddHours(double hours) const { return AddSeconds(hours * 3600.0); }

  // The same instant on the other clock, through the system time zone. An unspecified time
  // counts as local for ToUniversalTime and as UTC for ToLocalTime. A result beyond the
  // calendar's range is held at its end.
  DateTime ToUniversalTime() const;
  DateTime ToLocalTime() const;

  // Seconds from `other` to this time (ticks only; kinds are not converted).
  double SecondsSince(const DateTime& other) const;

  bool operator==(const DateTime& other) const { return ticks_ == other.ticks_; }
  auto operator<=>(const DateTime& other) const { return ticks_ <=> other.ticks_; }

 private:
  struct Civil {
    int year;
    int month;
    int day;
  };
  Civil civil() const;

  std::int64_t ticks_ = 0;
  DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace engine
