/*
 * Implements a calendar time as one count of ticks, from which date and time of day are worked out
 * on request. The constructors and the Add methods throw when a result leaves the calendar, while
 * conversions between local time and UTC hold it at the nearest end. Dates go through the
 * std::chrono calendar, which counts days from 1970, so kEpochDays shifts between that and the
 * count from year 1. Time zone offsets come from the C library and are looked up in whole seconds
 * since 1970.
 */
#include "engine/core/DateTime.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <string>

#include "engine/core/Errors.h"

namespace engine {

namespace {

using namespace std::chrono;

// Days from 0001-01-01 to 1970-01-01 in the proleptic Gregorian calendar.
constexpr std::int64_t kEpochDays = 719'162;

void CheckRange(std::int64_t ticks) {
  if (ticks < 0 || ticks > DateTime::kMaxTicks)
    throw ArgumentOutOfRangeError(
        "The time lies outside 0001-01-01 .. 9999-12-31: " + std::to_string(ticks) + " ticks");
}

// Seconds the system time zone is ahead of UTC at the UTC instant `utcSeconds`.
std::int64_t LocalOffsetAt(std::int64_t utcSeconds) {
  const std::time_t instant = static_cast<std::time_t>(utcSeconds);
  std::tm local{};
  if (localtime_r(&instant, &local) == nullptr) return 0;
  // timegm reads the local fields as if they were UTC, so the difference is the offset. In a zone
  // one hour ahead, instant 0 reads 01:00, which gives 3600 - 0 = 3600.
  return static_cast<std::int64_t>(timegm(&local)) - utcSeconds;
}

std::int64_t FloorSeconds(std::int64_t ticks) {
  const std::int64_t sinceEpoch = ticks - DateTime::kUnixEpochTicks;
  const std::int64_t seconds = sinceEpoch / DateTime::kTicksPerSecond;
  // Division truncates toward zero, so times before 1970 need one second less: one tick before the
  // epoch gives 0 with remainder -1, and the result is -1.
  return sinceEpoch % DateTime::kTicksPerSecond < 0 ? seconds - 1 : seconds;
}

std::int64_t Clamped(std::int64_t ticks) {
  return ticks < 0 ? 0 : (ticks > DateTime::kMaxTicks ? DateTime::kMaxTicks : ticks);
}

}  // namespace

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {
  CheckRange(ticks);
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second,
                   DateTimeKind kind)
    : kind_(kind) {
  const year_month_day date{std::chrono::year(year), std::chrono::month(month),
                            std::chrono::day(day)};
  // date.ok() knows month lengths and leap years, so 30 February is refused. Second 60 is refused
  // as well, so a leap second cannot be expressed.
  if (year < 1 || year > 9999 || !date.ok() || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
      second < 0 || second > 59)
    throw ArgumentOutOfRangeError("Not a date and time: " + std::to_string(year) + "-" +
                                  std::to_string(month) + "-" + std::to_string(day) + " " +
                                  std::to_string(hour) + ":" + std::to_string(minute) + ":" +
                                  std::to_string(second));
  // For 1970-01-02 this is 1 + 719162 = 719163 whole days since 0001-01-01.
  const std::int64_t days = sys_days(date).time_since_epoch().count() + kEpochDays;
  ticks_ = days * kTicksPerDay + (hour * 3600LL + minute * 60LL + second) * kTicksPerSecond;
}

DateTime DateTime::UtcNow() {
  const auto sinceEpoch = system_clock::now().time_since_epoch();
  const auto ticks =
      duration_cast<duration<std::int64_t, std::ratio<1, kTicksPerSecond>>>(sinceEpoch);
  return DateTime(kUnixEpochTicks + ticks.count(), DateTimeKind::Utc);
}

DateTime::Civil DateTime::civil() const {
  // The division drops the time of day. Ticks are never negative, so it always rounds down to the
  // start of the day.
  const year_month_day date{sys_days(days(ticks_ / kTicksPerDay - kEpochDays))};
  return {static_cast<int>(date.year()), static_cast<int>(unsigned(date.month())),
          static_cast<int>(unsigned(date.day()))};
}

int DateTime::year() const {
  return civil().year;
}

int DateTime::month() const {
  return civil().month;
}

int DateTime::day() const {
  return civil().day;
}

int DateTime::hour() const {
  // The remainder is the time since midnight, which is then divided into hours: 01:02:03 is 3723 s
  // and gives 1. minute() and second() do the same with the next smaller units.
  return static_cast<int>(ticks_ % kTicksPerDay / (3600 * kTicksPerSecond));
}

int DateTime::minute() const {
  return static_cast<int>(ticks_ % (3600 * kTicksPerSecond) / (60 * kTicksPerSecond));
}

int DateTime::second() const {
  return static_cast<int>(ticks_ % (60 * kTicksPerSecond) / kTicksPerSecond);
}

DateTime DateTime::AddTicks(std::int64_t ticks) const {
  // Tested before adding, since a large `ticks` could overflow 64 bits in the sum; subtracting it
  // from kMaxTicks cannot.
  if ((ticks > 0 && ticks_ > kMaxTicks - ticks) || (ticks < 0 && ticks_ < -ticks))
    throw ArgumentOutOfRangeError("Adding " + std::to_string(ticks) +
                                  " ticks leaves the calendar's range");
  return DateTime(ticks_ + ticks, kind_);
}

DateTime DateTime::AddSeconds(double seconds) const {
  const double ticks = std::round(seconds * static_cast<double>(kTicksPerSecond));
  // This must come before the cast below, because converting NaN, infinity or a double too large
  // for 64 bits to an integer is undefined.
  if (!std::isfinite(ticks) || std::abs(ticks) > static_cast<double>(kMaxTicks))
    throw ArgumentOutOfRangeError("Adding " + std::to_string(seconds) +
                                  " seconds leaves the calendar's range");
  return AddTicks(static_cast<std::int64_t>(ticks));
}

DateTime DateTime::ToUniversalTime() const {
  if (kind_ == DateTimeKind::Utc) return *this;
  // The offset of a wall time is the one in force at the instant it names: guess that
  // instant from the offset at the wall time read as UTC, then take the offset there.
  const std::int64_t wall = FloorSeconds(ticks_);
  // Say clocks go from one to two hours ahead at 01:00 UTC and the wall reads 01:30 that day. Read
  // as UTC, that gives two hours, so the guess is 23:30 the day before, where the offset is one
  // hour; the result is 00:30 UTC.
  const std::int64_t offset = LocalOffsetAt(wall - LocalOffsetAt(wall));
  return DateTime(Clamped(ticks_ - offset * kTicksPerSecond), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
  if (kind_ == DateTimeKind::Local) return *this;
  // The ticks already name a UTC instant here, so a single lookup is enough.
  const std::int64_t offset = LocalOffsetAt(FloorSeconds(ticks_));
  return DateTime(Clamped(ticks_ + offset * kTicksPerSecond), DateTimeKind::Local);
}

double DateTime::SecondsSince(const DateTime& other) const {
  // Subtracting as integers keeps the difference exact before the conversion to double. It is
  // negative when `other` is later.
  return static_cast<double>(ticks_ - other.ticks_) / static_cast<double>(kTicksPerSecond);
}

}  // namespace engine
