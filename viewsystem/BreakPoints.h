#pragma once

#include <string>
#include <vector>

#include "viewsystem/ViewPageItem.h"

namespace vs {

// The controller's breakpoint table: one entry per user breakpoint, every one off. Two equal
// names log "Error occur while proccess breakpoint " with the reason and give an empty table.
BreakPointsStatus BuildBreakPointsStatus(const std::vector<std::string>& userBreakPoints);

// Turns the entry on (SetBreakPoint) or off (RemoveBreakPoint), adding it if it is missing.
void SetBreakPoint(BreakPointsStatus& table, const std::string& breakPoint);
void RemoveBreakPoint(BreakPointsStatus& table, const std::string& breakPoint);

}  // namespace vs
