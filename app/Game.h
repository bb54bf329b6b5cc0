#pragma once

#include "app/Options.h"
#include "engine/content/ContentReport.h"
#include "engine/core/World.h"

namespace app {

// Boots the game: the World, the content, the first scene ("Splash" unless --scene says), then the
// frame loop in a window or headless.
class Game {
 public:
  explicit Game(Options options);

  // The process exit code.
  int Run();

 private:
  // Loads every file of the content folder into the World.
  engine::ContentReport LoadContent();
  bool Boot();
  int CheckContent();
  int RunHeadless();
  int RunWindowed();
  // Writes the last captured frame to the screenshot path; false (logged) when it cannot.
  bool WriteScreenshot();

  Options options_;
  engine::World world_;
};

}  // namespace app
