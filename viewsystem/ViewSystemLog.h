#pragma once

#include <string_view>

namespace engine {
class Object;
}

namespace vs {

// The view system's log: every message goes out with the view-system prefix, at one of
// the three levels, with an optional context object.
class ViewSystemLog {
 public:
  static constexpr std::string_view kPrefix = "<color=darkblue><b>[View System]</b></color> ";

  static void Log(std::string_view msg, const engine::Object* context = nullptr);
  static void LogWarning(std::string_view msg, const engine::Object* context = nullptr);
  static void LogError(std::string_view msg, const engine::Object* context = nullptr);
};

}  // namespace vs
