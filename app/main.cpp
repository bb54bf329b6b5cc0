#include "app/Game.h"
#include "app/Options.h"

int main(int argc, char** argv) {
  app::Options options;
  if (auto exitCode = app::ParseOptions(argc, argv, options)) return *exitCode;
  return app::Game(std::move(options)).Run();
}
