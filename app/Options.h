#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/log/Log.h"
#include "engine/math/Rect.h"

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
  std::string language;  // a language tag; empty: the system's language, invariant numbers
  bool offline = false;
  std::string scene = "Splash";          // the first scene
  std::string screenshot;                // PNG of the last frame, when set
  std::optional<engine::Rect> safeArea;  // pixels from the bottom left
  bool unpaced = false;                  // the window does not wait for the frame rate
};

// Reads "x,y,w,h" (pixels; finite, with a positive width and height).
bool ParseSafeArea(const std::string& text, engine::Rect& area);

// Parses argv. Returns an exit code when the program should stop at once (help, bad input),
// after printing what CLI11 has to say.
std::optional<int> ParseOptions(int argc, char** argv, Options& options);

}  // namespace app
