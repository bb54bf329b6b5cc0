/*
 * Parses the command line, runs the game and returns its exit code; an exception from either is
 * logged and ends in 1.
 */
#include <exception>

#include "app/Game.h"
#include "app/Options.h"
#include "engine/log/Log.h"

int main(int argc, char** argv) {
  try {
    app::Options options;
    if (auto exitCode = app::ParseOptions(argc, argv, options)) return *exitCode;
    return app::Game(std::move(options)).Run();
  } catch (const std::exception& error) {
    engine::Log::Exception(error);
  } catch (...) {
    engine::Log::Error("swapsprint stopped on an unknown error");
  }
  return 1;
}
