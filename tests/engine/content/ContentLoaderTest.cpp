/*
 * Runs the loader on real files and checks the objects, assets and scenes that end up in a World.
 * One test loads a folder of sound fixtures and follows references through templates, their copies
 * and the scene. Another feeds a table of bad inputs and compares the full problem list, and a
 * third loads in two rounds. The last loads files that are sound but whose scene cannot be built,
 * through both the async and the direct call. Files are written under a temporary folder owned by
 * the fixture, and worlds are made per test or per case while the type registry is shared.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/content/ContentBuildError.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/registry/RegisterEngineTypes.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "tests/engine/content/ContentTypes.h"

namespace content_test {
namespace {

namespace fs = std::filesystem;
using engine::Ref;
using engine::SceneObject;

class ContentLoaderTest : public ::testing::Test {
 protected:
  ContentLoaderTest() { RegisterContentTypes(registry); }

  // Removes the folders of all cases together; remove_all does nothing when the folder was never
  // created.
  ~ContentLoaderTest() override { fs::remove_all(root_); }

  // A fresh folder for one case's files.
  fs::path Folder(const std::string& name) {
    const fs::path folder = root_ / name;
    // Clears what an earlier case left under the same name, since table-driven tests reuse one
    // folder name and LoadDirectory would pick up stale files.
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
  }

  engine::TypeRegistry registry;

 private:
  // The process id keeps test processes that run at the same time from deleting each other's
  // files.
  fs::path root_ = fs::temp_directory_path() / ("swapsprint-content-" + std::to_string(::getpid()));
};

// Throws instead of returning null, so a missing child fails the test with its path in the message
// rather than crashing on a dereference.
SceneObject& Child(const SceneObject& parent, const char* path) {
  engine::Transform* found = parent.transform().Find(path);
  if (found == nullptr) throw std::runtime_error(std::string("no child ") + path);
  return found->sceneObject();
}

// Finds a root by name, so the caller does not depend on root order; throws when there is none,
// for the same reason as Child().
SceneObject& Root(engine::Scene& scene, const std::string& name) {
  for (SceneObject* root : scene.GetRootObjects()) {
    if (root->name() == name) return *root;
  }
  throw std::runtime_error("no root " + name);
}

TEST_F(ContentLoaderTest, LoadsScenesTemplatesAndAssetsWithTheirReferences) {
  engine::World world;
  engine::ContentLoader loader(world, registry);
  const engine::ContentReport report =
      loader.LoadDirectory(fs::path(SWAPSPRINT_FIXTURES) / "engine/content/fixtures/good");
  // Nothing below makes sense after a failed load, so the test stops here and prints the report.
  ASSERT_TRUE(report.ok()) << report.ToString();
  EXPECT_EQ(report.templates, (std::vector<std::string>{"Runner", "Team"}));
  EXPECT_EQ(report.assets, (std::vector<std::string>{"Backup/Settings", "GameSettings"}));
  EXPECT_EQ(report.scenes, (std::vector<std::string>{"Race"}));

  auto* settings = world.assets().Load<RaceSettings>("GameSettings");
  ASSERT_NE(settings, nullptr);
  SceneObject* runner = world.assets().FindTemplate("Runner");
  ASSERT_NE(runner, nullptr);
  EXPECT_EQ(settings->gravity, 9.5f);
  EXPECT_EQ(settings->title, "Race");
  // Compares addresses: a reference to a template yields the stored template itself, not a copy of
  // it.
  EXPECT_EQ(settings->prefab.get(), runner);
  EXPECT_EQ(settings->fallback.get(), world.assets().Find("Backup/Settings"));
  ASSERT_EQ(settings->slots.size(), 2u);
  EXPECT_EQ(settings->slots[1].label, "team");
  EXPECT_EQ(settings->slots[1].element.get(), world.assets().FindTemplate("Team"));
  // A slot whose element was not set stays a null reference and is not treated as an error.
  EXPECT_EQ(settings->slots[0].element.get(), nullptr);

  EXPECT_EQ(runner->name(), "Runner") << "a template's root is named after it";
  auto* racer = runner->GetComponent<Racer>();
  ASSERT_NE(racer, nullptr);
  EXPECT_EQ(racer->speed, 3.0f);
  EXPECT_EQ(racer->lives, 2);
  EXPECT_EQ(racer->gear, Gear::Drive);
  EXPECT_EQ(racer->target.get(), &Child(*runner, "Head"));
  // A component may refer to itself by id, so the reference must resolve to the very component
  // that holds it.
  EXPECT_EQ(racer->buddy.get(), racer);
  EXPECT_EQ(racer->settings.get(), settings);
  EXPECT_EQ(racer->waypoints, (std::vector<engine::Vector3>{{0, 0, 1}, {0, 0, 2}}));
  EXPECT_EQ(racer->padding.left, 1.5f);
  // The alpha comes from an 8-bit value, 128 of 255 or about 0.502, so it is compared with a
  // tolerance.
  EXPECT_NEAR(racer->tint.a, 128.0f / 255.0f, 1e-6f);
  EXPECT_EQ(Child(*runner, "Head").transform().localPosition(), engine::Vector3(0, 1, 0));

  // A copy's references point into the copy, except those that point outside it.
  SceneObject& copy = SceneObject::Instantiate(*runner);
  // The head and the racer itself lie inside the copied tree, so target and buddy move to the
  // copy; settings is an asset outside it and keeps its address.
  auto* copied = copy.GetComponent<Racer>();
  EXPECT_EQ(copied->target.get(), &Child(copy, "Head"));
  EXPECT_EQ(copied->buddy.get(), copied);
  EXPECT_EQ(copied->settings.get(), settings);

  // A nested template is copied, and references into it follow the copy.
  SceneObject* team = world.assets().FindTemplate("Team");
  SceneObject& lead = Child(*team, "Lead");
  EXPECT_EQ(lead.transform().localPosition(), engine::Vector3(1, 0, 0));
  EXPECT_EQ(lead.GetComponent<Racer>()->target.get(), &Child(lead, "Head"));
  // Coach's reference reaches into the Runner copy nested as Lead. It has to land on the racer of
  // that copy, not on the one in the Runner template.
  EXPECT_EQ(Child(*team, "Coach").GetComponent<Racer>()->buddy.get(), lead.GetComponent<Racer>());

  engine::Scene& race = world.scenes().LoadScene("Race");
  ASSERT_EQ(race.rootCount(), 3u);
  EXPECT_EQ(race.roots()[0]->tag(), "MainCamera");
  SceneObject& sceneTeam = Root(race, "Team");
  // The position belongs to the scene's placement of the template, while the parts inside still
  // come from Team.
  EXPECT_EQ(sceneTeam.transform().localPosition(), engine::Vector3(5, 0, 0));
  SceneObject& sceneLead = Child(sceneTeam, "Lead");
  // Second round of copying: the scene holds a copy of Team, which itself holds a copy of Runner,
  // and the reference between Coach and Lead must stay within this scene's copy.
  EXPECT_EQ(Child(sceneTeam, "Coach").GetComponent<Racer>()->buddy.get(),
            sceneLead.GetComponent<Racer>());
  SceneObject& judge = Root(race, "Judge");
  EXPECT_FALSE(judge.activeSelf());
  EXPECT_FALSE(judge.GetComponent<Racer>()->enabled());
  // A scene object can point at a template placed beside it, and gets the placed copy rather than
  // the stored template.
  EXPECT_EQ(judge.GetComponent<Racer>()->target.get(), &sceneTeam);
  EXPECT_EQ(judge.GetComponent<Racer>()->settings.get(), settings);
}

struct File {
  std::string name;
  std::string text;
};

// One expected problem line, joined as "file: path: reason". A reason that starts with "@" begins
// with a file name in the case's folder, which the test expands to the full path.
struct Expected {
  std::string file;
  std::string path;
  std::string reason;  // a reason ending in "..." is matched as a prefix
};

// One row of the table: the files to write, what to load, the exact problems in order, and the
// templates that must load in spite of them.
struct BadCase {
  std::string label;
  std::vector<File> files;
  std::vector<std::string> load;  // file names to load; all written files when empty
  std::vector<Expected> problems;
  std::vector<std::string> loadedTemplates;
};

// Builds a template "R" with a child whose id is "head" and one Racer. The argument is the inside
// of the fields object without its braces, for example "speed": 3.
std::string RunnerWith(const std::string& fields) {
  return R"({"template": "R", "root": {"children": [{"name": "Head", "id": "head"}],
             "components": [{"type": "VandrelGames.Racer", "fields": {)" +
         fields + "}}]}}";
}

// Wraps an empty object in the given number of children lists: Nested(2) has the root {"children":
// [{"children": [{}]}]}, three objects in all, so depth n gives n + 1.
std::string Nested(int depth) {
  std::string text = R"({"template": "Deep", "root": )";
  for (int i = 0; i < depth; ++i) text += R"({"children": [)";
  text += "{}";
  for (int i = 0; i < depth; ++i) text += "]}";
  return text + "}";
}

// The path of the object that many levels below the root: DeepPath(2) is
// "$.root.children[0].children[0]".
std::string DeepPath(int depth) {
  std::string path = "$.root";
  for (int i = 0; i < depth; ++i) path += ".children[0]";
  return path;
}

// Each row lists its complete set of problems in the order they are reported. Some depend on
// numbers: 3e10 is above the int32 maximum of 2147483647, and 1e999 is above the largest double.
// With the root as level 1, DeepPath(64) is level 65, the first one past the limit; Nested(200)
// goes far deeper but yields that single problem. Two templates nesting each other give one
// problem per file, both with the same cycle text.
const std::vector<BadCase>& BadCases() {
  // Built once on the first call and kept until the process ends, so the returned reference stays
  // valid.
  static const std::vector<BadCase> cases{
      {"missing file", {}, {"missing.json"}, {{"missing.json", "$", "no such file"}}, {}},
      {"bad JSON",
       {{"a.json", R"({"asset": "A", )"}},
       {},
       {{"a.json", "$", "bad JSON: parse error at line 1, column 16..."}},
       {}},
      {"not a document",
       {{"a.json", "[1, 2]"}},
       {},
       {{"a.json", "$", "expected an object, got a list"}},
       {}},
      {"unknown key",
       {{"s.json", R"({"scene": "S", "objects": [{"nam": "x"}]})"}},
       {},
       {{"s.json", "$.objects[0].nam", "unknown key \"nam\""}},
       {}},
      {"unknown type",
       {{"t.json",
         R"({"template": "T", "root": {"components": [{"type": "VandrelGames.Nope"}]}})"}},
       {},
       {{"t.json", "$.root.components[0].type", "unknown type VandrelGames.Nope"}},
       {}},
      {"unknown field",
       {{"r.json", RunnerWith(R"("sped": 3)")}},
       {},
       {{"r.json", "$.root.components[0].fields.sped",
         "VandrelGames.Racer has no member \"sped\""}},
       {}},
      {"wrong value kinds, all reported",
       {{"r.json", RunnerWith(R"("speed": "fast", "waypoints": [[0, 1]], "padding": 3)")}},
       {},
       {{"r.json", "$.root.components[0].fields.speed",
         "cannot convert \"fast\" (string) to float"},
        {"r.json", "$.root.components[0].fields.waypoints[0]", "expected [x, y, z], got a list"},
        {"r.json", "$.root.components[0].fields.padding",
         "expected an object (VandrelGames.Padding), got a number"}},
       {}},
      {"number out of range",
       {{"r.json", RunnerWith(R"("lives": 3e10)")}},
       {},
       {{"r.json", "$.root.components[0].fields.lives", "3e+10 is out of range for int32"}},
       {}},
      {"dangling reference",
       {{"r.json", RunnerWith(R"("target": {"ref": "ghost"})")}},
       {},
       {{"r.json", "$.root.components[0].fields.target",
         "no object or component in this file has the id \"ghost\""}},
       {}},
      {"reference of the wrong type",
       {{"r.json", RunnerWith(R"("buddy": {"ref": "head"})")}},
       {},
       {{"r.json", "$.root.components[0].fields.buddy",
         "the reference points at a Engine.SceneObject, not a VandrelGames.Racer"}},
       {}},
      {"a key given twice",
       {{"a.json", R"({"asset": "A", "type": "VandrelGames.RaceSettings",
                      "fields": {"gravity": 1, "title": "x", "gravity": 2}})"}},
       {},
       {{"a.json", "$.fields.gravity", "the key \"gravity\" is given twice"}},
       {}},
      {"a number beyond any float",
       {{"a.json",
         "{\"asset\": \"A\", \"type\": \"VandrelGames.RaceSettings\",\n"
         "  \"fields\": {\"slots\": [{}, {\"label\": 1e999}]}}"}},
       {},
       {{"a.json", "$.fields.slots[1].label", "the number 1e999 is out of range (line 2)"}},
       {}},
      {"every missing name of one scene",
       {{"s.json", R"({"scene": "S", "objects": [{"template": "Nowhere"}, {"components": [
             {"type": "VandrelGames.Racer", "fields": {"settings": {"asset": "Gone"}}},
             {"type": "VandrelGames.Racer", "fields": {"settings": {"asset": "Lost"},
                                                       "target": {"ref": "ghost"}}}]}]})"}},
       {},
       {{"s.json", "$.objects[0].template", "no template named \"Nowhere\" is loaded"},
        {"s.json", "$.objects[1].components[0].fields.settings",
         "no asset named \"Gone\" is loaded"},
        {"s.json", "$.objects[1].components[1].fields.settings",
         "no asset named \"Lost\" is loaded"},
        {"s.json", "$.objects[1].components[1].fields.target",
         "no object or component in this file has the id \"ghost\""}},
       {}},
      {"missing template and asset",
       {{"s.json", R"({"scene": "S", "objects": [{"template": "Nowhere"}]})"},
        {"t.json", RunnerWith(R"("settings": {"asset": "Gone"})")}},
       {},
       {{"s.json", "$.objects[0].template", "no template named \"Nowhere\" is loaded"},
        {"t.json", "$.root.components[0].fields.settings", "no asset named \"Gone\" is loaded"}},
       {}},
      {"templates nesting each other",
       {{"a.json", R"({"template": "A", "root": {"children": [{"template": "B"}]}})"},
        {"b.json", R"({"template": "B", "root": {"children": [{"template": "A"}]}})"}},
       {},
       {{"a.json", "$.root.children[0].template", "reference cycle: A -> B -> A"},
        {"b.json", "$.root.children[0].template", "reference cycle: A -> B -> A"}},
       {}},
      {"a file depending on a bad one, beside a good one",
       {{"bad.json", R"({"template": "Bad", "root": {"active": "yes"}})"},
        {"good.json", R"({"template": "Good", "root": {}})"},
        {"scene.json",
         R"({"scene": "S", "objects": [{"template": "Good"}, {"template": "Bad"}]})"}},
       {},
       {{"bad.json", "$.root.active", "expected a bool, got a string"},
        {"scene.json", "$.objects[1].template", "template \"Bad\" did not load"}},
       {"Good"}},
      {"objects nested too deeply",
       {{"d.json", Nested(200)}},
       {},
       {{"d.json", DeepPath(64), "nested more than 64 levels deep"}},
       {}},
      {"the same name twice",
       {{"a.json", R"({"template": "Twin", "root": {}})"},
        {"b.json", R"({"template": "Twin", "root": {}})"}},
       {},
       {{"b.json", "$.template", "@a.json has a template named \"Twin\" already"}},
       {"Twin"}},
  };
  return cases;
}

TEST_F(ContentLoaderTest, ReportsEveryBadInputAndLoadsNothingOfABadFile) {
  for (const BadCase& c : BadCases()) {
    SCOPED_TRACE(c.label);
    engine::World world;
    engine::ContentLoader loader(world, registry);
    // Emptied again for each case, so one row's files cannot leak into the next.
    const fs::path folder = Folder("bad");
    std::vector<fs::path> load;
    for (const File& file : c.files) {
      // The stream is a temporary that closes at the end of this statement, so the text is on disk
      // before the loader reads it.
      std::ofstream(folder / file.name) << file.text;
      load.push_back(folder / file.name);
    }
    // An explicit list replaces the written files. The "missing file" row needs this to name a
    // file that was never written.
    if (!c.load.empty()) load.clear();
    for (const std::string& name : c.load) load.push_back(folder / name);

    const engine::ContentReport report = loader.LoadFiles(load);
    std::vector<std::string> seen, expected;
    for (const engine::ContentProblem& problem : report.problems)
      seen.push_back(problem.ToString());
    for (const Expected& e : c.problems) {
      std::string reason = e.reason;
      // Joining the folder with the text after "@" prefixes the whole reason, so "@a.json has a
      // template..." becomes "<folder>/a.json has a template...".
      if (!reason.empty() && reason.front() == '@')
        reason = (folder / reason.substr(1)).generic_string();
      const std::string line = (folder / e.file).generic_string() + ": " + e.path + ": " + reason;
      // The length check keeps a reason of just "..." from matching everything.
      const bool prefix = reason.size() > 3 && reason.compare(reason.size() - 3, 3, "...") == 0;
      const std::size_t index = expected.size();
      expected.push_back(line);
      // When the reported line starts with the expected text, it is overwritten by the expected
      // line, dots included. The vector comparison below then covers prefix rows too and still
      // prints both lists in full on a mismatch. The index check covers the case where fewer
      // problems were reported than expected.
      if (prefix && index < seen.size() &&
          seen[index].rfind(line.substr(0, line.size() - 3), 0) == 0) {
        seen[index] = line;
      }
    }
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(report.templates, c.loadedTemplates);
    EXPECT_TRUE(report.assets.empty());
    EXPECT_TRUE(report.scenes.empty());
    // Looks in the world itself, not just the report, for traces of refused files. "Good" and
    // "Twin" are left out because rows of the table do load them.
    for (const char* name : {"R", "T", "A", "B", "Bad"}) {
      EXPECT_EQ(world.assets().FindTemplate(name), nullptr) << name;
    }
  }
}

TEST_F(ContentLoaderTest, ReferencesReachWhatEarlierLoadsMade) {
  engine::World world;
  engine::ContentLoader loader(world, registry);
  const fs::path folder = Folder("later");
  std::ofstream(folder / "runner.json") << RunnerWith(R"("target": {"ref": "head"})");
  // The first load must succeed, as the second file refers to what it made.
  ASSERT_TRUE(loader.LoadFiles({folder / "runner.json"}).ok());
  std::ofstream(folder / "settings.json")
      << R"({"asset": "S", "type": "VandrelGames.RaceSettings", "fields": {"prefab": {"template": "R", "ref": "head"}}})";
  const engine::ContentReport report = loader.LoadFiles({folder / "settings.json"});
  ASSERT_TRUE(report.ok()) << report.ToString();
  // "template" with "ref" picks an object inside the template by id, so the id "head" has to
  // remain known after the load that declared it.
  EXPECT_EQ(world.assets().Load<RaceSettings>("S")->prefab.get(),
            &Child(*world.assets().FindTemplate("R"), "Head"));

  // Loading the same file again is refused rather than replacing the template. The wording differs
  // from the duplicate within a single load, which names the other file.
  const engine::ContentReport again = loader.LoadFiles({folder / "runner.json"});
  ASSERT_EQ(again.problems.size(), 1u);
  EXPECT_EQ(again.problems[0].reason, "a template named \"R\" is loaded already");
}

// What each way of loading a scene shows when the scene cannot be built whole.
struct UnbuildableScene {
  std::string label;
  std::string scene;
  std::string path;  // the JSON path of the one problem
  std::string reason;
  bool removeAsset = false;  // the asset "A" goes between load and build
};

// Each case puts a sound "Kept" object first, so something is already built when the second object
// fails and the cleanup has work to do.
TEST_F(ContentLoaderTest, SceneWhoseBuildFailsIsReportedAsFailedAndLeavesNothing) {
  const std::vector<UnbuildableScene> cases{
      {"a setter refuses a value",
       R"({"scene": "S", "objects": [
            {"name": "Kept", "components": [{"type": "VandrelGames.Governor"}]},
            {"name": "Refused", "components": [{"type": "VandrelGames.Governor",
                                                "fields": {"speed": -1}}]}]})",
       "$.objects[1].components[0].fields.speed", "speed cannot be negative"},
      {"a referenced asset is gone",
       R"({"scene": "S", "objects": [
            {"name": "Kept", "components": [{"type": "VandrelGames.Governor"}]},
            {"name": "Racer", "components": [{"type": "VandrelGames.Racer",
                                              "fields": {"settings": {"asset": "A"}}}]}]})",
       "$.objects[1].components[0].fields.settings", "the reference's target is gone", true},
  };
  for (const UnbuildableScene& c : cases) {
    SCOPED_TRACE(c.label);
    const fs::path folder = Folder("unbuildable");
    std::ofstream(folder / "a.json") << R"({"asset": "A", "type": "VandrelGames.RaceSettings"})";
    std::ofstream(folder / "s.json") << c.scene;
    engine::World world;
    engine::ContentLoader loader(world, registry);
    // Loading the files succeeds in both cases: the refused value and the lost asset come to light
    // only when the scene is built.
    ASSERT_TRUE(loader.LoadDirectory(folder).ok());
    // Must come after the load, because a name that is absent at load time is already reported
    // there as "no asset named".
    if (c.removeAsset) world.assets().Remove(*world.assets().Find("A"));
    const std::string problem =
        (folder / "s.json").generic_string() + ": " + c.path + ": " + c.reason;

    const auto load = world.scenes().LoadSceneAsync("S");
    // The failure has to be stored on the load operation; an exception escaping from Step() would
    // fail the test here.
    for (int frame = 0; frame < 3; ++frame) world.Step(0.01f);
    // A failed load counts as done, so code waiting on isDone() does not wait forever; failed()
    // tells the two outcomes apart, and progress stays below 1.
    EXPECT_TRUE(load->isDone());
    EXPECT_TRUE(load->failed());
    EXPECT_LT(load->progress(), 1.0f);
    EXPECT_EQ(world.scenes().GetSceneByName("S"), nullptr);
    // The one scene left is the one that was there before; the half-built scene is not counted.
    EXPECT_EQ(world.scenes().sceneCount(), 1u);
    EXPECT_EQ(Governor::alive, 0) << "the objects already built are gone";
    EXPECT_NE(load->error().find(problem), std::string::npos) << load->error();
    // The first and last match are at the same position, so the path occurs once. The check above
    // has already made sure that it occurs at all.
    EXPECT_EQ(load->error().find(c.path), load->error().rfind(c.path)) << "the path, once";

    engine::Scene& before = world.scenes().activeScene();
    try {
      world.scenes().LoadScene("S");
      // Reached only if LoadScene returned normally, which would mean the failure was swallowed.
      ADD_FAILURE() << "LoadScene returned a half-built scene";
    } catch (const engine::ContentBuildError& error) {
      ASSERT_EQ(error.problems().size(), 1u);
      EXPECT_EQ(error.problems()[0].ToString(), problem);
    }
    // The direct call must leave the same scene active as before, compared by address, even though
    // it failed midway.
    EXPECT_EQ(&world.scenes().activeScene(), &before);
    EXPECT_EQ(Governor::alive, 0);
  }
}

}  // namespace
}  // namespace content_test
