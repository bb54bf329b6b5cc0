#include "app/Options.h"

#include <CLI/CLI.hpp>
#include <cmath>
#include <limits>

namespace app {
namespace {

// A number above zero that a float holds: refuses NaN, infinities and values that overflow a
// float or round to zero in it.
CLI::Validator PositiveFloat() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        double value = 0.0;
        const bool number = CLI::detail::lexical_cast(text, value);
        if (number && std::isfinite(value) && value > 0.0 &&
            value <= std::numeric_limits<float>::max() && static_cast<float>(value) > 0.0f) {
          return {};
        }
        return "Value " + text + " is not a positive number in the range of a float";
      },
      "POSITIVE");
}

}  // namespace

std::optional<int> ParseOptions(int argc, char** argv, Options& options) {
  CLI::App cli{"Swap Sprint: race the computer runner, switching characters to suit the track."};
  std::string logLevel = "info";
  std::uint64_t seed = 0;
  cli.add_flag("--headless", options.headless, "Run without a window, driven by the autopilot");
  cli.add_option("--fixed-dt", options.fixedDt, "Frame time in seconds of a headless run")
      ->check(PositiveFloat());
  cli.add_option("--frames", options.frames,
                 "Stop after this many frames (0: until the window closes; 600 headless)")
      ->check(CLI::NonNegativeNumber);
  auto* seedOption = cli.add_option("--seed", seed, "Seed of the shared random source");
  cli.add_option("--data-dir", options.dataDir, "Folder for saves");
  cli.add_option("--content-dir", options.contentDir, "Folder of the game's content")
      ->check(CLI::ExistingDirectory);
  cli.add_option("--log-level", logLevel, "info, warning or error")
      ->check(CLI::IsMember({"info", "warning", "error", "off"}));
  cli.add_flag("--offline", options.offline, "Act as if the device had no network");
  cli.add_flag("--check-content", options.checkContent,
               "Load all content, print every problem and exit non-zero if any");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    return cli.exit(error);
  }
  if (seedOption->count() > 0) options.seed = seed;
  engine::ParseLogLevel(logLevel, options.logLevel);
  return std::nullopt;
}

}  // namespace app
