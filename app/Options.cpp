/*
 * Turns the command line into Options with CLI11. Validators refuse bad values during the parse,
 * and the language validator also rewrites its text. Most options are bound directly to their
 * fields; the seed, log level and safe area go through local strings or numbers and are copied
 * over once the parse has succeeded. A caller that gets an exit code should stop and not use the
 * options, which may be partly filled.
 */
#include "app/Options.h"

#include <CLI/CLI.hpp>
#include <cmath>
#include <limits>

#include "engine/localization/LanguageTag.h"

namespace app {
namespace {

// A number above zero that a float holds: refuses NaN, infinities and values that overflow a
// float or round to zero in it.
CLI::Validator PositiveFloat() {
  // CLI11 takes an empty string from a validator as acceptance and other text as the error
  // message.
  return CLI::Validator(
      [](std::string& text) -> std::string {
        double value = 0.0;
        const bool number = CLI::detail::lexical_cast(text, value);
        // The value is read as a double so that the float limits can be tested: 1e39 is above the
        // largest float, and 1e-50 is positive as a double but becomes 0 as a float.
        if (number && std::isfinite(value) && value > 0.0 &&
            value <= std::numeric_limits<float>::max() && static_cast<float>(value) > 0.0f) {
          return {};
        }
        return "Value " + text + " is not a positive number in the range of a float";
      },
      "POSITIVE");
}

// A language tag, kept in its normal form ("pt_BR" becomes "pt-BR").
CLI::Validator LanguageTag() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        std::string tag;
        if (!engine::NormalizeLanguageTag(text, tag)) {
          return "Value " + text + " is not a language tag such as en, de or pt-BR";
        }
        // CLI11 hands the validator the text by reference, so this write is what the option later
        // stores.
        text = tag;
        return {};
      },
      "LANGUAGE");
}

}  // namespace

// Cuts the text at its commas and reads the four parts in turn. The area is written only after the
// last test, so it is unchanged when the result is false.
bool ParseSafeArea(const std::string& text, engine::Rect& area) {
  double values[4];
  std::size_t start = 0;
  for (int i = 0; i < 4; ++i) {
    const std::size_t comma = text.find(',', start);
    // The first three parts must be followed by a comma and the fourth must not, so both "1,2,3"
    // and "1,2,3,4,5" are refused.
    if ((i < 3) == (comma == std::string::npos)) return false;
    std::string part = text.substr(start, i < 3 ? comma - start : std::string::npos);
    // The origin may be negative, but the size of each number is capped at 1e7.
    if (!CLI::detail::lexical_cast(part, values[i]) || !std::isfinite(values[i]) ||
        std::fabs(values[i]) > 1e7)
      return false;
    // For "0,34,1080,1800" the first comma is at 1, so the next part starts at 2; its comma is at
    // 4, so the third starts at 5. After the fourth part the value is not used again.
    start = comma + 1;
  }
  if (!(values[2] > 0.0) || !(values[3] > 0.0)) return false;
  area = engine::Rect(static_cast<float>(values[0]), static_cast<float>(values[1]),
                      static_cast<float>(values[2]), static_cast<float>(values[3]));
  return true;
}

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
  // The option is kept so that its count can tell a given "--seed 0" from no seed.
  auto* seedOption = cli.add_option("--seed", seed, "Seed of the shared random source");
  cli.add_option("--data-dir", options.dataDir, "Folder for saves");
  // The check applies to a folder given on the command line; the default is not tested here.
  cli.add_option("--content-dir", options.contentDir, "Folder of the game's content")
      ->check(CLI::ExistingDirectory);
  cli.add_option("--log-level", logLevel, "info, warning or error")
      ->check(CLI::IsMember({"info", "warning", "error", "off"}));
  cli.add_option(
         "--language", options.language,
         "Language of texts and numbers (default: the system's language, invariant numbers)")
      ->check(LanguageTag());
  cli.add_flag("--offline", options.offline, "Act as if the device had no network");
  cli.add_flag("--check-content", options.checkContent,
               "Load all content, print every problem and exit non-zero if any");
  cli.add_option("--scene", options.scene, "The scene to start with");
  cli.add_option("--screenshot", options.screenshot,
                 "Write the last frame as a PNG (drawn offscreen when headless)");
  std::string safeArea;
  cli.add_option("--safe-area", safeArea, "The screen's safe area in pixels: x,y,w,h")
      ->check(CLI::Validator(
          [](std::string& text) -> std::string {
            // This area is dropped: the validator can only accept or refuse, so the text is parsed
            // again after the parse.
            engine::Rect area;
            return ParseSafeArea(text, area) ? std::string()
                                             : "Safe area " + text + " is not x,y,w,h in pixels";
          },
          "X,Y,W,H"));
  cli.add_flag("--unpaced", options.unpaced, "Draw frames as fast as they come (for measuring)");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // CLI11 reports a help request as a ParseError too; exit prints the fitting text and returns 0
    // for help, non-zero for bad input.
    return cli.exit(error);
  }
  if (seedOption->count() > 0) options.seed = seed;
  if (engine::Rect area; !safeArea.empty() && ParseSafeArea(safeArea, area))
    options.safeArea = area;
  // The membership check above has already limited the text to the four listed levels.
  engine::ParseLogLevel(logLevel, options.logLevel);
  return std::nullopt;
}

}  // namespace app
