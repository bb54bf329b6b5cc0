/*
 * Compiles JSON text held in strings and checks the plan, the declared kind and name, and the
 * problem list that come out, with no files or world involved. The fixture registers the sample
 * types, and its Compile() runs a fresh compiler that appends to the fixture's problem list, so a
 * test that compiles more than once has to clear that list in between. A sound document gives a
 * plan. A document with faults gives problems and no plan, yet may still say what it declares,
 * unless the text cannot be read as JSON to its end.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/ContentCompiler.h"
#include "engine/registry/TypeRegistry.h"
#include "tests/engine/content/ContentTypes.h"

namespace content_test {
namespace {

using engine::content::CompiledDocument;
using engine::content::DocumentKind;
using engine::content::RefPlan;
using engine::content::ValuePlan;

class ContentCompilerTest : public ::testing::Test {
 protected:
  ContentCompilerTest() { RegisterContentTypes(registry); }

  CompiledDocument Compile(const std::string& text) {
    return engine::content::ContentCompiler(registry, "f.json", problems).Compile(text);
  }

  // Flattens each problem to its "file: path: reason" line, so a whole list can be compared at
  // once, order included.
  std::vector<std::string> Problems() const {
    std::vector<std::string> lines;
    for (const engine::ContentProblem& problem : problems) lines.push_back(problem.ToString());
    return lines;
  }

  engine::TypeRegistry registry;
  std::vector<engine::ContentProblem> problems;
};

TEST_F(ContentCompilerTest, TurnsATemplateIntoAPlanWithValuesAndNamedReferences) {
  const CompiledDocument compiled = Compile(R"({"template": "Runner", "root": {
      "tag": "Player", "active": false,
      "children": [{"name": "Head", "id": "head", "position": [0, 1, 0]},
                   {"template": "Hat", "name": "Cap"}],
      "components": [{"type": "VandrelGames.Racer", "id": "racer", "enabled": false, "fields": {
          "speed": 3, "gear": "Drive", "padding": {"left": 1.5},
          "waypoints": [[0, 0, 1]], "target": {"ref": "head"},
          "settings": {"asset": "Game/Settings"}}}]}})");
  // Stops the test here when there is no plan, since the code below dereferences it; the message
  // then lists the reported problems.
  ASSERT_TRUE(compiled.plan) << ::testing::PrintToString(Problems());
  EXPECT_EQ(compiled.declared,
            std::make_optional(std::pair{DocumentKind::Template, std::string("Runner")}));
  const auto& plan = *compiled.plan;
  EXPECT_EQ(plan.kind, DocumentKind::Template);
  EXPECT_EQ(plan.file, "f.json");
  ASSERT_EQ(plan.objects.size(), 1u);
  const auto& root = plan.objects[0];
  EXPECT_EQ(root.name, "Runner") << "a template's root is named after it";
  EXPECT_EQ(root.tag, std::make_optional(std::string("Player")));
  EXPECT_EQ(root.active, std::make_optional(false));
  ASSERT_EQ(root.children.size(), 2u);
  // Paths start at "$" for the document and count list entries from 0, so the first child of the
  // root is "$.root.children[0]".
  EXPECT_EQ(root.children[0].path, "$.root.children[0]");
  EXPECT_EQ(root.children[0].position, std::make_optional(engine::Vector3(0, 1, 0)));
  EXPECT_EQ(root.children[1].templateName, "Hat");
  EXPECT_EQ(root.children[1].name, "Cap");

  ASSERT_EQ(root.components.size(), 1u);
  const auto& racer = root.components[0];
  // The plan holds the registry's own type entry, not the name from the text, so comparing
  // pointers is enough.
  EXPECT_EQ(racer.type, registry.Find<Racer>());
  EXPECT_FALSE(racer.enabled);
  std::vector<std::string> members;
  // Fields keep the order of the document, which lets the checks below pick them by index: 0 is
  // speed, 4 is target, 5 is settings.
  for (const auto& field : racer.fields) members.push_back(field.member->name());
  EXPECT_EQ(members, (std::vector<std::string>{"speed", "gear", "padding", "waypoints", "target",
                                               "settings"}));
  // The JSON number 3 and the string "Drive" have already been converted to the member's type at
  // this point: a float 3.0 and the enum's integer value 1.
  EXPECT_EQ(racer.fields[0].value.literal.AsFloat(), 3.0f);
  EXPECT_EQ(racer.fields[1].value.literal.AsInt64(), static_cast<std::int64_t>(Gear::Drive));
  EXPECT_EQ(racer.fields[2].value.kind, ValuePlan::Kind::Struct);
  EXPECT_EQ(racer.fields[3].value.kind, ValuePlan::Kind::List);
  const RefPlan& target = racer.fields[4].value.ref;
  // A bare "ref" resolves within its own document, hence Local; an "asset" reference is planned as
  // Asset and also lands in the asset index below.
  EXPECT_EQ(target.source, RefPlan::Source::Local);
  EXPECT_EQ(target.name, "head");
  EXPECT_EQ(target.path, "$.root.components[0].fields.target");
  EXPECT_EQ(racer.fields[5].value.ref.source, RefPlan::Source::Asset);

  // The index: local ids, and every template and asset the document names with its first path.
  EXPECT_EQ(plan.ids.at("head").object, &root.children[0]);
  // The id index points at the plan's own nodes, not at copies, so adding to those vectors after
  // indexing could leave the pointers dangling.
  EXPECT_EQ(plan.ids.at("racer").component, &racer);
  EXPECT_EQ(plan.templates,
            (std::map<std::string, std::string>{{"Hat", "$.root.children[1].template"}}));
  EXPECT_EQ(plan.assets, (std::map<std::string, std::string>{
                             {"Game/Settings", "$.root.components[0].fields.settings"}}));
  // The two are target and settings; the nested "Hat" template is listed under templates and not
  // counted as a reference.
  EXPECT_EQ(plan.refs.size(), 2u);
  EXPECT_TRUE(problems.empty());
}

TEST_F(ContentCompilerTest, ReportsEveryProblemOfADocumentAndStillReadsWhatItDeclares) {
  const CompiledDocument compiled = Compile(R"({"scene": "S", "objects": [
      {"nam": "x", "active": 1, "components": [{"type": "VandrelGames.Racer",
          "fields": {"speed": "fast", "lives": 2, "lives": 3}}]}]})");
  // One problem is enough to withhold the plan, while the kind and name survive. The linker takes
  // such a pair through Failed() to explain why dependents cannot load.
  EXPECT_FALSE(compiled.plan);
  EXPECT_EQ(compiled.declared,
            std::make_optional(std::pair{DocumentKind::Scene, std::string("S")}));
  // The order is part of the check: the repeated "lives" comes first although "nam" stands earlier
  // in the text, then the unknown key, then the badly typed values.
  EXPECT_EQ(
      Problems(),
      (std::vector<std::string>{
          R"(f.json: $.objects[0].components[0].fields.lives: the key "lives" is given twice)",
          R"(f.json: $.objects[0].nam: unknown key "nam")",
          "f.json: $.objects[0].active: expected a bool, got a number",
          R"(f.json: $.objects[0].components[0].fields.speed: cannot convert "fast" (string) to float)",
      }));
}

TEST_F(ContentCompilerTest, TextThatIsNotWholeJsonDeclaresNothing) {
  struct Case {
    const char* text;
    const char* problem;
  };
  // The first text is 23 characters long and ends where a value is due, so the error sits at
  // column 24, one past the end. The empty text fails at column 1 in the same way. In the second,
  // -1e400 is well-formed JSON but exceeds a double, and its line is 2 because of the newline
  // before "fields".
  for (const Case& c : {
           Case{R"({"asset": "A", "type": )",
                "f.json: $: bad JSON: parse error at line 1, column 24"},
           Case{"{\"asset\": \"A\",\n \"fields\": {\"x\": -1e400}}",
                "f.json: $.fields.x: the number -1e400 is out of range (line 2)"},
           Case{"", "f.json: $: bad JSON: parse error at line 1, column 1"},
       }) {
    SCOPED_TRACE(c.text);
    // The list is shared by the loop's cases, and each of them expects exactly one problem.
    problems.clear();
    const CompiledDocument compiled = Compile(c.text);
    EXPECT_FALSE(compiled.plan);
    // Even the texts that open with "asset": "A" declare nothing.
    EXPECT_FALSE(compiled.declared);
    ASSERT_EQ(problems.size(), 1u);
    // rfind with start 0 can match only at the beginning, so this is a prefix test that leaves the
    // rest of the parser's message free.
    EXPECT_EQ(problems[0].ToString().rfind(c.problem, 0), 0u) << problems[0].ToString();
  }
}

}  // namespace
}  // namespace content_test
