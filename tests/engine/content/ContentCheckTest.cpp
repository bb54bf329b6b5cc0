/*
 * Runs the content check over a folder of deliberately faulty files and compares the whole report.
 * A problem in one file must not hide those in others, and checking must leave the world as it
 * was. Static counters in the test types show what the check did behind the scenes: hooks run and
 * objects still alive.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/content/ContentCheck.h"
#include "engine/core/World.h"
#include "engine/registry/TypeRegistry.h"
#include "tests/engine/content/ContentTypes.h"

namespace content_test {
namespace {

namespace fs = std::filesystem;

TEST(ContentCheckTest, ReportsEveryProblemOfEveryFileAndRunsNoHook) {
  engine::TypeRegistry registry;
  RegisterContentTypes(registry);
  const fs::path folder = fs::path(SWAPSPRINT_FIXTURES) / "engine/content/fixtures/check";
  // The counter is static and outlives a test, so it is cleared before the check.
  Hooked::hooks = 0;

  engine::World scratch;
  const engine::ContentReport report = engine::CheckContent(scratch, folder, registry);

  std::vector<std::string> seen;
  for (const engine::ContentProblem& problem : report.problems) {
    // Relative paths with forward slashes keep the expected text the same on every machine.
    seen.push_back(fs::relative(problem.file, folder).generic_string() + ": " + problem.path +
                   ": " + problem.reason);
  }
  // The comparison includes the order, so a change in how files or references are visited also
  // shows here.
  EXPECT_EQ(
      seen,
      (std::vector<std::string>{
          R"(assets/Doubled.json: $.fields.gravity: the key "gravity" is given twice)",
          "assets/Huge.json: $.fields.gravity: the number 1e999 is out of range (line 3)",
          R"(scenes/Missing.json: $.objects[0].template: no template named "NoSuchTemplate" is loaded)",
          R"(scenes/Missing.json: $.objects[1].components[1].fields.settings: no asset named "NoOtherAsset" is loaded)",
          R"(scenes/Missing.json: $.objects[1].components[0].fields.settings: no asset named "NoSuchAsset" is loaded)",
          "scenes/Refused.json: $.objects[0].components[0].fields.speed: speed cannot be "
          "negative",
          "scenes/Refused.json: $.objects[1].components[0].fields.speed: speed cannot be "
          "negative",
      }));
  // Refused is listed despite its bad values, while Missing, with its unresolved names, is not.
  EXPECT_EQ(report.scenes, (std::vector<std::string>{"Fine", "Refused"}));
  EXPECT_EQ(report.templates, (std::vector<std::string>{"Runner"}));
  EXPECT_EQ(Hooked::hooks, 0) << "checking makes objects and sets fields, nothing more";
  EXPECT_EQ(scratch.scenes().sceneCount(), 1u) << "no scene was loaded";
  // Objects made to try out the scenes must be gone again by now.
  EXPECT_EQ(Governor::alive, 1) << "only the template itself is left";
}

}  // namespace
}  // namespace content_test
