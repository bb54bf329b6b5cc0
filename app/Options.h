#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/log/Log.h"

namespace app {

// Everything the command line can set.
struct Options {
  bool headless = false;
  float fixedDt = 1.0f / 60.0f;
  int frames = 0;
  std::optional<std::uint64_t> seed;
  std::string dataDir;
  std::string contentDir = "content";
  engine::LogLevel logLevel = engine::LogLevel::Info;
  bool checkContent = false;
  bool offline = false;
};

// Parses argv. Returns an exit code when the program should stop at once (help, bad input),
// after printing what CLI11 has to say.
std::optional<int> ParseOptions(int argc, char** argv, Options& options);

}  // namespace app
