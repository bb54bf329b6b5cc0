/*
 * Joins prefix and message into a new string, then passes it with the unchanged context pointer to
 * the engine log call of the same level.
 */
#include "viewsystem/ViewSystemLog.h"

#include <string>

#include "engine/log/Log.h"

namespace vs {

namespace {

std::string Prefixed(std::string_view msg) {
  std::string text;
  // Reserving both lengths up front spares the second append a reallocation.
  text.reserve(ViewSystemLog::kPrefix.size() + msg.size());
  text.append(ViewSystemLog::kPrefix).append(msg);
  return text;
}

}  // namespace

void ViewSystemLog::Log(std::string_view msg, const engine::Object* context) {
  engine::Log::Info(Prefixed(msg), context);
}

void ViewSystemLog::LogWarning(std::string_view msg, const engine::Object* context) {
  engine::Log::Warning(Prefixed(msg), context);
}

void ViewSystemLog::LogError(std::string_view msg, const engine::Object* context) {
  engine::Log::Error(Prefixed(msg), context);
}

}  // namespace vs
