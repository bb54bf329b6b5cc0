/*
 * Links compiled documents and checks the order they come out in and which ones are refused. Add()
 * compiles a text into the fixture's plan list, tests may name documents that failed earlier, and
 * Link() then runs a linker over the lot with the fixture's registry, world and catalog. The
 * result is the list of surviving files in build order, with problems collected on the side.
 * Expected lists show file labels, which need not match the names declared inside the documents.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/ContentCompiler.h"
#include "engine/content/ContentLinker.h"
#include "engine/content/ContentPlan.h"
#include "engine/core/World.h"
#include "engine/registry/TypeRegistry.h"
#include "tests/engine/content/ContentTypes.h"

namespace content_test {
namespace {

using engine::content::DocumentKind;
using engine::content::DocumentPlan;

class ContentLinkerTest : public ::testing::Test {
 protected:
  ContentLinkerTest() { RegisterContentTypes(registry); }

  // Compiles the texts (each must be sound) as files named after their documents.
  void Add(const std::string& name, const std::string& text) {
    auto compiled = engine::content::ContentCompiler(registry, name, problems).Compile(text);
    // In a helper, ASSERT returns from Add() and not from the test, so a text that fails to
    // compile is reported but the test runs on without that document.
    ASSERT_TRUE(compiled.plan) << problems.front().ToString();
    documents.push_back(std::move(*compiled.plan));
  }

  std::vector<std::string> Link() {
    engine::content::ContentLinker linker(registry, world, catalog, problems);
    // Failures are announced before Link() runs, so that documents naming them can be refused with
    // "did not load".
    for (const auto& [kind, name] : failed) linker.Failed(kind, name);
    std::vector<std::string> names;
    // Link() returns pointers to plans; the file labels are copied out so the tests compare plain
    // strings.
    for (const DocumentPlan* plan : linker.Link(documents)) names.push_back(plan->file);
    return names;
  }

  std::vector<std::string> Problems() const {
    std::vector<std::string> lines;
    for (const engine::ContentProblem& problem : problems) lines.push_back(problem.ToString());
    return lines;
  }

  engine::TypeRegistry registry;
  engine::World world;
  engine::content::ContentCatalog catalog;
  std::vector<engine::ContentProblem> problems;
  std::vector<DocumentPlan> documents;
  std::vector<std::pair<DocumentKind, std::string>> failed;
};

TEST_F(ContentLinkerTest, OrdersTemplatesBeforeWhatUsesThemThenAssetsThenScenes) {
  // Added in roughly the reverse of the expected order, so passing the input through unchanged
  // would fail. B nests A, so A must come first; X refers to B and S places B, so both follow it.
  Add("scene S", R"({"scene": "S", "objects": [{"template": "B"}]})");
  Add("asset X", R"({"asset": "X", "type": "VandrelGames.RaceSettings",
                     "fields": {"prefab": {"template": "B"}}})");
  Add("template B", R"({"template": "B", "root": {"children": [{"template": "A"}]}})");
  Add("template A", R"({"template": "A", "root": {}})");
  EXPECT_EQ(Link(), (std::vector<std::string>{"template A", "template B", "asset X", "scene S"}));
  // The message is evaluated only on failure, when the list has an entry, so front() is not called
  // on an empty vector.
  EXPECT_TRUE(problems.empty()) << Problems().front();
}

TEST_F(ContentLinkerTest, WhatDependsOnAFailedDocumentFailsInTurn) {
  failed.emplace_back(DocumentKind::Template, "Broken");  // had problems of its own
  Add("template Outer", R"({"template": "Outer", "root": {"children": [{"template": "Inner"}]}})");
  Add("template Inner", R"({"template": "Inner", "root": {"children": [{"template": "Broken"}]}})");
  Add("scene S", R"({"scene": "S", "objects": [{"template": "Outer"}]})");
  Add("template Fine", R"({"template": "Fine", "root": {}})");
  // The failure travels along the chain Broken, Inner, Outer, S; Fine names none of them and is
  // still linked.
  EXPECT_EQ(Link(), (std::vector<std::string>{"template Fine"}));
  // Problems follow the dependencies, not the input: Inner is reported before Outer although it
  // was added after it. Each line blames the direct dependency, so S names Outer and not Broken.
  EXPECT_EQ(Problems(),
            (std::vector<std::string>{
                R"(template Inner: $.root.children[0].template: template "Broken" did not load)",
                R"(template Outer: $.root.children[0].template: template "Inner" did not load)",
                R"(scene S: $.objects[0].template: template "Outer" did not load)",
            }));
}

TEST_F(ContentLinkerTest, NamesAreCheckedAgainstTheLoadAndWhatLoadedBefore) {
  // Puts a template straight into the world, standing in for one made by an earlier load.
  world.assets().AddTemplate("Old", engine::SceneObject::CreateDetached("Old"));
  Add("first", R"({"template": "Twin", "root": {}})");
  Add("second", R"({"template": "Twin", "root": {}})");
  Add("again", R"({"template": "Old", "root": {}})");
  Add("user", R"({"scene": "S", "objects": [{"template": "Old"}, {"template": "Twin"}]})");
  // The first "Twin" wins and the later one is refused. The scene still links, because both names
  // it uses resolve: "Old" in the world and "Twin" in this load.
  EXPECT_EQ(Link(), (std::vector<std::string>{"first", "user"}));
  EXPECT_EQ(Problems(), (std::vector<std::string>{
                            R"(second: $.template: first has a template named "Twin" already)",
                            R"(again: $.template: a template named "Old" is loaded already)",
                        }));
}

}  // namespace
}  // namespace content_test
