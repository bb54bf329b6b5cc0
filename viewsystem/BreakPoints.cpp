/*
 * Builds and edits the table that maps breakpoint names to on or off. Building goes through a
 * helper that throws on a duplicate, and the public function turns that error into a log entry.
 */
#include "viewsystem/BreakPoints.h"

#include "engine/core/Errors.h"
#include "viewsystem/ViewSystemLog.h"

namespace vs {

namespace {

BreakPointsStatus BuildOrThrow(const std::vector<std::string>& userBreakPoints) {
  BreakPointsStatus table;
  for (const std::string& name : userBreakPoints) {
    // emplace leaves an existing entry alone and reports false, which is how a repeat is noticed.
    if (!table.emplace(name, false).second) {
      throw engine::ArgumentError("the breakpoint \"" + name + "\" is listed twice");
    }
  }
  return table;
}

}  // namespace

BreakPointsStatus BuildBreakPointsStatus(const std::vector<std::string>& userBreakPoints) {
  try {
    return BuildOrThrow(userBreakPoints);
  } catch (const std::exception& error) {
    ViewSystemLog::LogError(std::string("Error occur while proccess breakpoint ") + error.what());
    // The partly filled table is lost with the exception: for A, B, A not even A and B remain.
    return {};
  }
}

void SetBreakPoint(BreakPointsStatus& table, const std::string& breakPoint) {
  table[breakPoint] = true;
}

void RemoveBreakPoint(BreakPointsStatus& table, const std::string& breakPoint) {
  table[breakPoint] = false;
}

}  // namespace vs
