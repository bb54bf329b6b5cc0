/*
 * Checks how a palette turns two gradient colours and a shadow colour into the looks of a button,
 * and how a control puts those looks on screen. The palette tests compare derived sets with
 * literal colours and count mesh rebuilds to show that unchanged colours cost nothing. The control
 * tests share a fixture in which input reaches a button through the frame loop; the control
 * compares the button's state with the last one it stored and applies the matching set when they
 * differ. Direct calls to its handlers and apply operations cover the paths that need no input.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/scene/Destroy.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shadow.h"
#include "tests/engine/ui/ControlTestObjects.h"
#include "utility/Gradient.h"
#include "utility/PaletteControl.h"
#include "utility/SelectablePalette.h"

namespace {

using engine::Color;
using util::Gradient;
using util::PaletteControl;
using util::SelectablePalette;
using State = util::PaletteControl::SelectionState;

// The tolerance absorbs float rounding, since a sum such as 0.98f + 0.05f need not equal the
// literal 1.03f bit for bit.
void ExpectColor(Color actual, Color expected, const char* what = "") {
  EXPECT_NEAR(actual.r, expected.r, 1e-5f) << what;
  EXPECT_NEAR(actual.g, expected.g, 1e-5f) << what;
  EXPECT_NEAR(actual.b, expected.b, 1e-5f) << what;
  EXPECT_NEAR(actual.a, expected.a, 1e-5f) << what;
}

// The six colours all differ, so a look taken from the wrong field fails its comparison.
std::unique_ptr<SelectablePalette> MakePalette() {
  auto palette = engine::MakeObject<SelectablePalette>();
  palette->normalColorV1 = {0.5f, 0.5f, 0.5f, 1};
  palette->normalColorV2 = {0.2f, 0.3f, 0.4f, 1};
  palette->disabledColorV1 = {0.1f, 0.1f, 0.1f, 1};
  palette->disabledColorV2 = {0.05f, 0.05f, 0.05f, 1};
  palette->shadowNormalColor = {0, 0, 0, 0.5f};
  palette->shadowDisabledColor = {0.3f, 0.3f, 0.3f, 0.5f};
  return palette;
}

TEST(SelectablePaletteTest, DerivedLooksAddTheOffsetsUnclamped) {
  auto palette = MakePalette();
  // A red of 0.98 makes the sums pass 1: highlighted gives 0.98 + 0.05 = 1.03 and pressed 0.98 +
  // 0.1 = 1.08. A clamp in the palette would turn both into 1 and fail the test.
  palette->normalColorV2 = {0.98f, 0.3f, 0.4f, 1};
  struct Case {
    const char* look;
    util::PaletteSet set;
    Color shadow, color1, color2;
  };
  // The offset goes to red, green and blue but not to alpha, so the shadow keeps its 0.5. Selected
  // expects the same numbers as highlighted, and disabled shows its own colours with no offset.
  const Case cases[] = {
      {"normal",
       palette->GetNormalColor(),
       {0, 0, 0, 0.5f},
       {0.5f, 0.5f, 0.5f, 1},
       {0.98f, 0.3f, 0.4f, 1}},
      {"highlighted",
       palette->GetHighlightedColor(),
       {0.05f, 0.05f, 0.05f, 0.5f},
       {0.55f, 0.55f, 0.55f, 1},
       {1.03f, 0.35f, 0.45f, 1}},
      {"pressed",
       palette->GetPressedColor(),
       {0.1f, 0.1f, 0.1f, 0.5f},
       {0.6f, 0.6f, 0.6f, 1},
       {1.08f, 0.4f, 0.5f, 1}},
      {"selected",
       palette->GetSelectedColor(),
       {0.05f, 0.05f, 0.05f, 0.5f},
       {0.55f, 0.55f, 0.55f, 1},
       {1.03f, 0.35f, 0.45f, 1}},
      {"disabled",
       palette->GetDisabledColor(),
       {0.3f, 0.3f, 0.3f, 0.5f},
       {0.1f, 0.1f, 0.1f, 1},
       {0.05f, 0.05f, 0.05f, 1}},
  };
  for (const Case& c : cases) {
    ExpectColor(c.set.shadowColor, c.shadow, c.look);
    ExpectColor(c.set.color1, c.color1, c.look);
    ExpectColor(c.set.color2, c.color2, c.look);
  }
  EXPECT_STREQ(SelectablePalette::Main_Gradient_Color, "Main Gradient Color");
  EXPECT_STREQ(SelectablePalette::Shadow_Image_Color, "Shadow Image Color");
}

// A graphic that counts its mesh rebuilds.
class CountingGraphic : public engine::Graphic {
 public:
  int builds = 0;

 protected:
  void PopulateMesh(engine::VertexHelper& vh, const engine::Rect& rect) override {
    ++builds;
    Graphic::PopulateMesh(vh, rect);
  }
};

// The gradient sits on the counting graphic's object, so a changed gradient colour shows up as a
// rebuild there. The image has its own object, which keeps it out of the count.
TEST(SelectablePaletteTest, ChangeColorTouchesOnlyColoursThatDiffer) {
  engine::World world;
  auto& graphic = engine::SceneObject::Create("Face").AddComponent<CountingGraphic>();
  auto& gradient = graphic.sceneObject().AddComponent<Gradient>();
  auto& image = engine::SceneObject::Create("Shadow").AddComponent<engine::Image>();
  const util::PaletteSet set{{0.1f, 0.2f, 0.3f, 1}, {1, 0, 0, 1}, {0, 0, 1, 1}};

  SelectablePalette::ChangeColor(set, &image, nullptr, &gradient);
  // Asking for the mesh runs a rebuild that is due, so the count is read after this call and not
  // straight after ChangeColor.
  graphic.mesh();
  const int builds = graphic.builds;
  ExpectColor(image.color(), set.shadowColor);
  ExpectColor(gradient.Vertex1(), set.color1);
  ExpectColor(gradient.Vertex2(), set.color2);

  SelectablePalette::ChangeColor(set, &image, nullptr, &gradient);
  graphic.mesh();
  EXPECT_EQ(graphic.builds, builds) << "the same colours rebuild nothing";

  // Null targets are skipped, so this call changes nothing. The next one differs in color2 alone,
  // and the count must go up by exactly one.
  SelectablePalette::ChangeColor(set, nullptr, nullptr, nullptr);
  SelectablePalette::ChangeColor({set.shadowColor, set.color1, Color::green()}, nullptr, nullptr,
                                 &gradient);
  graphic.mesh();
  EXPECT_EQ(graphic.builds, builds + 1);
}

class PaletteControlTest : public ::testing::Test {
 protected:
  // Members are initialised in the order they are declared below, so ui must come before the
  // button made from it, and the button before the components added to its object. The control has
  // to be added after the button because it looks for its selectable when it is created.
  PaletteControlTest()
      : button(ui.Make<engine::Button>("Ok")),
        gradient(button.sceneObject().AddComponent<Gradient>()),
        shadow(button.sceneObject().AddComponent<engine::Shadow>()),
        shadowImage(ui.Place("OkShadow", {0, 400}).sceneObject().AddComponent<engine::Image>()),
        palette(MakePalette()) {
    control = &button.sceneObject().AddComponent<PaletteControl>();
    control->gradient = &gradient;
    control->shadowComponent = &shadow;
    control->shadowImage = &shadowImage;
    control->SetPalette(palette.get());
  }

  // The look now on the button, checked against the palette's set.
  void ExpectLook(const util::PaletteSet& set, const char* what) {
    // The gradient carries color1 and color2, while the shadow component and the shadow image both
    // take shadowColor.
    ExpectColor(gradient.Vertex1(), set.color1, what);
    ExpectColor(gradient.Vertex2(), set.color2, what);
    ExpectColor(shadow.effectColor(), set.shadowColor, what);
    ExpectColor(shadowImage.color(), set.shadowColor, what);
  }

  engine::test::ControlWorld ui;
  engine::Button& button;
  Gradient& gradient;
  engine::Shadow& shadow;
  engine::Image& shadowImage;
  // The fixture owns the palette and hands the control a raw pointer, so a test can destroy the
  // palette while the control is still in use.
  std::unique_ptr<SelectablePalette> palette;
  PaletteControl* control = nullptr;
};

TEST_F(PaletteControlTest, LookFollowsTheButtonThroughTheFrameLoop) {
  EXPECT_EQ(control->selectable.get(), &button) << "found on its object when created";
  ExpectLook(palette->GetNormalColor(), "SetPalette applies at once");

  // Scripted input takes effect when a frame runs, so a frame must pass before the state is read.
  ui.script.Press({270, 480});
  ui.Frames(1);
  EXPECT_EQ(control->currentSelectionState(), State::Pressed);
  ExpectLook(palette->GetPressedColor(), "pressed");

  // The finger is still down here, so pressed and disabled both apply; disabled wins.
  button.SetInteractable(false);
  ui.Frames(1);
  EXPECT_TRUE(control->isPointerDown());
  EXPECT_EQ(control->lastSelectionState(), State::Disabled);
  ExpectLook(palette->GetDisabledColor(), "a disabled button that is pressed");

  button.SetInteractable(true);
  ui.script.Release();
  ui.Frames(1);
  EXPECT_FALSE(control->isPointerDown() || control->isPointerInside() || control->hasSelection())
      << "the disable took the selection; the finger has left";
  EXPECT_EQ(control->lastSelectionState(), State::Normal);
  ExpectLook(palette->GetNormalColor(), "normal again");

  engine::EventSystem::Of(ui.world).SetSelected(&button.sceneObject());
  ui.Frames(1);
  EXPECT_EQ(control->lastSelectionState(), State::Selected);
  ExpectLook(palette->GetSelectedColor(), "selected uses the highlighted set");
}

TEST_F(PaletteControlTest, EnableAndDisableClearTheFlags) {
  // The handlers are called directly with no frame in between, so the flags come from the
  // control's own bookkeeping.
  control->OnPointerEnter({});
  control->OnPointerDown({});
  control->OnSelect();
  control->SetEnabled(false);
  EXPECT_FALSE(control->isPointerInside() || control->isPointerDown() || control->hasSelection());

  // These events arrive while the control is disabled. After enabling, pointer-inside is still set
  // but pointer-down is not, so the state applied is highlighted rather than pressed.
  control->OnPointerEnter({});
  control->OnPointerDown({});
  control->SetEnabled(true);
  EXPECT_TRUE(control->isPointerInside());
  EXPECT_FALSE(control->isPointerDown());
  ExpectLook(palette->GetHighlightedColor(), "enabling applies the current state");

  // Clearing resets the flag without touching the colours, so the highlighted look stays until
  // another state is applied.
  control->InstantClearState();
  EXPECT_FALSE(control->isPointerInside());
  ExpectLook(palette->GetHighlightedColor(), "clearing applies nothing");
}

TEST_F(PaletteControlTest, ApplyOperationsApplyOnceWithoutStoringTheState) {
  // The apply operation writes the colours but leaves the stored state at Normal. The next frame
  // finds Normal again, sees no change and so does not overwrite the pressed look.
  control->ApplyToPressed();
  ExpectLook(palette->GetPressedColor(), "pressed");
  EXPECT_EQ(control->lastSelectionState(), State::Normal);
  ui.Frames(1);
  ExpectLook(palette->GetPressedColor(), "no state change, so the frame leaves it");
  control->ApplyToDisabled();
  ExpectLook(palette->GetDisabledColor(), "disabled");
  control->ApplyToSelected();
  ExpectLook(palette->GetHighlightedColor(), "selected");
  control->ApplyToNormal();
  ExpectLook(palette->GetNormalColor(), "normal");
}

TEST_F(PaletteControlTest, GoneTargetsAndPaletteAreSkipped) {
  // The shadowImage reference dangles after this, so the test reads the gradient directly instead
  // of calling ExpectLook.
  engine::DestroyNow(shadowImage.sceneObject());
  control->ApplyToPressed();
  ExpectColor(gradient.Vertex1(), palette->GetPressedColor().color1);

  palette.reset();
  control->ApplyToNormal();
  // Written as a literal because the palette is gone: 0.5 + 0.1 = 0.6 is the pressed color1 left
  // by the earlier call.
  ExpectColor(gradient.Vertex1(), {0.6f, 0.6f, 0.6f, 1}, "nothing applied without a palette");
  ui.script.Press({270, 480});
  ui.Frames(2);
  // The control keeps following the button's state even with no palette to take colours from.
  EXPECT_EQ(control->lastSelectionState(), State::Pressed);
}

}  // namespace
