#pragma once

#include <string>
#include <vector>

namespace engine {

// One thing wrong with a content file: the file, where in it ("$.objects[0].components[1]",
// "$" for the whole document) and why.
struct ContentProblem {
  std::string file;
  std::string path;
  std::string reason;

  // "content/scenes/Game.json: $.objects[0].name: expected a string, got a number"
  std::string ToString() const;
};

// What one load did: every problem found and the names of what loaded.
struct ContentReport {
  std::vector<ContentProblem> problems;
  std::vector<std::string> scenes;
  std::vector<std::string> templates;
  std::vector<std::string> assets;

  bool ok() const { return problems.empty(); }
  // Every problem, one per line.
  std::string ToString() const;
};

}  // namespace engine
