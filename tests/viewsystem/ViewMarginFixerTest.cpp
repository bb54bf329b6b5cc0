/*
 * Checks that margins and rect offsets convert both ways and that the anchors decide which sides
 * take part. The tests set anchors or offsets through RectOf, call the fixer and compare. One sign
 * rule runs through them: offsetMin holds left and bottom as they are, while offsetMax holds right
 * and top negated. The last test reaches the fixer through an element being shown instead of
 * calling it directly.
 */
#include <gtest/gtest.h>

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "tests/viewsystem/support/ElementWorld.h"
#include "tests/viewsystem/support/HookedElement.h"
#include "utility/RectExtensions.h"
#include "viewsystem/ViewElement.h"
#include "viewsystem/ViewMarginFixer.h"

namespace vs {
namespace {

using Preset = ViewMarginFixer::AnchorPresets;
using tests::ElementWith;

// The cast is to a reference, so a component whose transform is not a RectTransform throws
// std::bad_cast instead of yielding null.
engine::RectTransform& RectOf(engine::Component& component) {
  return dynamic_cast<engine::RectTransform&>(component.transform());
}

ViewMarginFixer& FixerOn(ElementWorld& w, const char* name) {
  engine::SceneObject& object = engine::SceneObject::Create(name);
  object.AddComponent<engine::RectTransform>();
  object.transform().SetParent(&w.pageRoot->transform(), false);
  return object.AddComponent<ViewMarginFixer>();
}

TEST(ViewMarginFixerTest, MarginsOfTheModifiedSidesBecomeTheOffsets) {
  ElementWorld w;
  ViewMarginFixer& fixer = FixerOn(w, "Fixed");
  engine::RectTransform& rect = RectOf(fixer);
  rect.SetAnchorMin({0, 0});
  rect.SetAnchorMax({1, 1});
  fixer.margin.top = 10;
  fixer.margin.bottom = 20;
  fixer.margin.right = 30;
  fixer.margin.left = 40;
  fixer.ApplyModifyValue();
  EXPECT_EQ(rect.offsetMin(), engine::Vector2(40, 20));
  EXPECT_EQ(rect.offsetMax(), engine::Vector2(-30, -10));

  // Zeroes the margins and puts the modify flags back to their defaults, before left and top are
  // switched off. Those two sides keep the 40 and -10 from the first pass, while bottom and right
  // are written as 0.
  fixer.margin = {};
  fixer.margin.modifyLeft = fixer.margin.modifyTop = false;
  fixer.ApplyModifyValue();
  EXPECT_EQ(rect.offsetMin(), engine::Vector2(40, 0));
  EXPECT_EQ(rect.offsetMax(), engine::Vector2(0, -10));
}

TEST(ViewMarginFixerTest, GuessedSidesFollowTheAnchorPreset) {
  ElementWorld w;
  ViewMarginFixer& fixer = FixerOn(w, "Guess");
  struct Case {
    Preset preset;
    bool vertical;
    bool horizontal;
  };
  const Case cases[] = {
      {Preset::TopLeft, false, false},          {Preset::BottomRight, false, false},
      {Preset::VertStretchCenter, true, false}, {Preset::HorStretchBottom, false, true},
      {Preset::StretchAll, true, true},
  };
  for (const Case& c : cases) {
    fixer.AutoGuessFixTarget(c.preset);
    EXPECT_EQ(fixer.margin.modifyTop, c.vertical) << static_cast<int>(c.preset);
    EXPECT_EQ(fixer.margin.modifyBottom, c.vertical);
    EXPECT_EQ(fixer.margin.modifyLeft, c.horizontal);
    EXPECT_EQ(fixer.margin.modifyRight, c.horizontal);
  }
  fixer.AutoGuessFixTarget(Preset::BottomStretch);
  EXPECT_TRUE(fixer.margin.modifyTop && fixer.margin.modifyLeft);

  engine::RectTransform& rect = RectOf(fixer);
  // The anchors span x from 0 to 1 but share y = 1, so the guess made from the rect turns left on
  // and top off.
  rect.SetAnchorMin({0, 1});
  rect.SetAnchorMax({1, 1});
  EXPECT_EQ(util::RectExtensions::GetAnchorPresets(rect), Preset::HorStretchTop);
  fixer.AutoGuessFixTarget();
  EXPECT_FALSE(fixer.margin.modifyTop);
  EXPECT_TRUE(fixer.margin.modifyLeft);
  // Max y now lies below min y (0.9 against 1), which matches no preset.
  rect.SetAnchorMax({1, 0.9f});
  EXPECT_EQ(util::RectExtensions::GetAnchorPresets(rect), Preset::UnKnown);
}

TEST(ViewMarginFixerTest, ValuesAreReadBackFromTheRect) {
  ElementWorld w;
  ViewMarginFixer& fixer = FixerOn(w, "Read");
  engine::RectTransform& rect = RectOf(fixer);
  rect.SetAnchorMin({0, 0});
  rect.SetAnchorMax({1, 1});
  rect.SetOffsetMin({40, 20});
  rect.SetOffsetMax({-30, -10});
  fixer.SetModifyValueFromRect();
  EXPECT_FLOAT_EQ(fixer.margin.left, 40);
  EXPECT_FLOAT_EQ(fixer.margin.bottom, 20);
  EXPECT_FLOAT_EQ(fixer.margin.right, 30);
  EXPECT_FLOAT_EQ(fixer.margin.top, 10);

  // Both x anchors sit at 0.5, so the rect no longer stretches sideways: left and right must read
  // as 0 despite the offsets set above, while top stays on.
  rect.SetAnchorMin({0.5f, 0});
  rect.SetAnchorMax({0.5f, 1});
  fixer.SetModifyValueFromRect();
  EXPECT_FLOAT_EQ(fixer.margin.left, 0);
  EXPECT_FLOAT_EQ(fixer.margin.right, 0);
  EXPECT_TRUE(fixer.margin.modifyTop);
  EXPECT_FALSE(fixer.margin.modifyLeft);
}

TEST(ViewMarginFixerTest, ElementShowAppliesTheMargins) {
  ElementWorld w;
  ViewElement& element = ElementWith<ViewMarginFixer>("Fixed");
  auto& fixer = *element.GetComponent<ViewMarginFixer>();
  fixer.margin.left = fixer.margin.right = fixer.margin.top = fixer.margin.bottom = 5;
  // Showing the element is what applies the margins of 5; nothing here calls ApplyModifyValue.
  element.ChangePage(true, &w.pageRoot->transform());
  engine::RectTransform& rect = RectOf(element);
  EXPECT_EQ(rect.offsetMin(), engine::Vector2(5, 5));
  EXPECT_EQ(rect.offsetMax(), engine::Vector2(-5, -5));
}

}  // namespace
}  // namespace vs
