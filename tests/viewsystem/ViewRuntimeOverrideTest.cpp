/*
 * Checks how a runtime override changes members, events and navigation under an element and puts
 * them back. The fixture builds a panel with three children, and Place runs the full cycle of
 * clearing, resetting, reverting and applying. In a record, a path finds the object, a type name
 * finds the component and a member name finds what to write. Handlers report through the static
 * ViewModelHandler::calls, with entries such as OnOk:Ok. Two tests destroy the override component
 * from inside its own call and use engine::Ref to see whether it is still alive.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/scene/Destroy.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/LogCapture.h"
#include "tests/viewsystem/support/ViewControllerWorld.h"
#include "tests/viewsystem/support/ViewModelFixtures.h"
#include "tests/viewsystem/support/ViewModelWorld.h"
#include "viewsystem/ViewController.h"
#include "viewsystem/ViewElement.h"
#include "viewsystem/ViewRuntimeOverride.h"

namespace vs {
namespace {

using tests::ViewModelHandler;
using tests::ViewModelTarget;

// The expected messages are matched with this markup included, so a change to the logged prefix
// breaks them.
const std::string kPrefix = "<color=darkblue><b>[View System]</b></color> ";

// Runs a callback when its object is switched off or on.
class ActiveHook : public engine::Component {
 public:
  std::function<void()> onDisabled;
  std::function<void()> onEnabled;
  void OnDisabled() override {
    if (onDisabled) onDisabled();
  }
  void OnEnabled() override {
    if (onEnabled) onEnabled();
  }
};

// An element "Panel" with an image "Icon" and the buttons "Ok" and "Cancel".
class ViewRuntimeOverrideTest : public ::testing::Test {
 public:
  // Public and static because the in-page test at the end builds a binding without this fixture.
  static ViewElementEventData Binding(const char* path, const char* method,
                                      const char* script = "VandrelGames.Tests.ViewModelHandler") {
    ViewElementEventData data;
    data.targetTransformPath = path;
    data.targetComponentType = "Engine.UI.Button";
    data.targetPropertyName = "m_OnClick";
    data.scriptName = script;
    data.methodName = method;
    return data;
  }

 protected:
  ViewRuntimeOverrideTest() {
    // The list is static and would otherwise carry over calls from an earlier test.
    ViewModelHandler::calls.clear();
    panel.AddComponent<engine::RectTransform>();
    target = &panel.AddComponent<ViewModelTarget>();
    icon = &Child("Icon").AddComponent<engine::Image>();
    ok = &Child("Ok").AddComponent<engine::Button>();
    cancel = &Child("Cancel").AddComponent<engine::Button>();
    runtimeOverride = &panel.AddComponent<ViewRuntimeOverride>();
  }

  engine::SceneObject& Child(const char* name) {
    engine::SceneObject& child = engine::SceneObject::Create(name);
    child.AddComponent<engine::RectTransform>();
    child.transform().SetParent(&panel.transform(), false);
    return child;
  }

  // The value is given as text and kind says how to read it: "5" with _float becomes 5.0,
  // "FF0000FF" with _color becomes opaque red.
  static ViewElementPropertyOverrideData Override(const char* path, const char* type,
                                                  const char* member, S_Type kind,
                                                  const char* text) {
    ViewElementPropertyOverrideData data;
    data.targetTransformPath = path;
    data.targetComponentType = type;
    data.targetPropertyName = member;
    data.Value.s_Type = kind;
    data.Value.StringValue = text;
    return data;
  }
  // What a placement does: revert the last one, then apply its own list.
  void Place(const std::vector<ViewElementPropertyOverrideData>& overrides) {
    runtimeOverride->ClearAllEvent();
    // Has to run before the new list is applied: a member the new list leaves out would otherwise
    // keep its old override, as speed would keep 5 in the second placement of the first test.
    runtimeOverride->ResetToDefaultValues();
    runtimeOverride->RevertToLastNavigation();
    runtimeOverride->ApplyOverride(overrides);
  }

  // Declared first so that the world exists when the next member creates the panel.
  ViewModelWorld w;
  engine::SceneObject& panel = engine::SceneObject::Create("Panel");
  ViewModelTarget* target = nullptr;
  engine::Image* icon = nullptr;
  engine::Button* ok = nullptr;
  engine::Button* cancel = nullptr;
  ViewRuntimeOverride* runtimeOverride = nullptr;
};

TEST_F(ViewRuntimeOverrideTest, LaterPlacementsRevertToTheTemplateValueNotTheFirstOverride) {
  const engine::Color templateColor = icon->color();
  Place({Override("Icon", "Engine.UI.Image", "m_Color", S_Type::_color, "FF0000FF"),
         Override("", "VandrelGames.Tests.ViewModelTarget", "speed", S_Type::_float, "5")});
  EXPECT_EQ(icon->color(), engine::Color(1, 0, 0, 1));
  EXPECT_FLOAT_EQ(target->speed, 5.0f);

  // Speed is not in this list, so it falls back to 1. The colour goes from red to blue, but the
  // value to restore must stay the template's, which the empty placement then shows.
  Place({Override("Icon", "Engine.UI.Image", "m_Color", S_Type::_color, "0000FFFF")});
  EXPECT_EQ(icon->color(), engine::Color(0, 0, 1, 1));
  EXPECT_FLOAT_EQ(target->speed, 1.0f);

  Place({});
  EXPECT_EQ(icon->color(), templateColor);
  EXPECT_TRUE(runtimeOverride->currentModifiedField.empty());

  // Two records on one member: the second must not take the first one's value as the template's.
  Place({Override("Icon", "Engine.UI.Image", "m_Color", S_Type::_color, "FF0000FF"),
         Override("Icon", "Engine.UI.Image", "m_Color", S_Type::_color, "00FF00FF")});
  EXPECT_EQ(icon->color(), engine::Color(0, 1, 0, 1));
  // Must restore the template colour and not red, which was in place when the second record was
  // applied.
  runtimeOverride->ResetToDefaultValues();
  EXPECT_EQ(icon->color(), templateColor);
}

TEST_F(ViewRuntimeOverrideTest, WriteWhoseHookDestroysTheOverrideComponentEndsThePass) {
  const engine::Color templateColor = icon->color();
  auto& hook = icon->sceneObject().AddComponent<ActiveHook>();
  // The pointer is read when the hook fires, so the same lambda also destroys the new component
  // made for the second round.
  const auto destroyOverride = [this] { engine::DestroyNow(*runtimeOverride); };
  // Order matters: the first record toggles Icon and so fires the hook, and the colour record
  // behind it shows whether the pass went on.
  const std::vector<ViewElementPropertyOverrideData> overrides = {
      Override("Icon", "Engine.SceneObject", "m_IsActive", S_Type::_bool, "False"),
      Override("Icon", "Engine.UI.Image", "m_Color", S_Type::_color, "FF0000FF")};
  struct Case {
    const char* name;
    bool duringReset;
  };
  for (const Case c : {Case{"apply", false}, Case{"reset", true}}) {
    SCOPED_TRACE(c.name);
    // The apply round leaves Icon switched off. It is turned on before this round's hook is set,
    // so onEnabled cannot fire early.
    icon->sceneObject().SetActive(true);
    icon->SetColor(templateColor);
    if (!runtimeOverride) runtimeOverride = &panel.AddComponent<ViewRuntimeOverride>();
    const engine::Ref<ViewRuntimeOverride> alive(runtimeOverride);
    (c.duringReset ? hook.onEnabled : hook.onDisabled) = destroyOverride;
    // In the reset round onDisabled is empty, so both records apply. The reset then switches Icon
    // back on, and onEnabled destroys the component before the colour is restored, leaving it red.
    runtimeOverride->ApplyOverride(overrides);
    if (c.duringReset) {
      ASSERT_TRUE(alive);
      EXPECT_EQ(icon->color(), engine::Color(1, 0, 0, 1));
      runtimeOverride->ResetToDefaultValues();
    }
    hook.onDisabled = hook.onEnabled = nullptr;
    EXPECT_FALSE(alive);
    // The record after the write that ended the component is left alone.
    EXPECT_EQ(icon->color(), c.duringReset ? engine::Color(1, 0, 0, 1) : templateColor);
    // The component is gone, so the null check in the next round adds a new one.
    runtimeOverride = nullptr;
  }
}

TEST_F(ViewRuntimeOverrideTest, RecordsThatCannotBeResolvedOrReadAreLoggedAndSkipped) {
  LogCapture capture;
  const auto missingComponent =
      Override("Icon", "Engine.UI.Toggle", "m_IsOn", S_Type::_bool, "True");
  // Three of the four records fail: there is no object Nope, no Toggle on Icon, and "fast" is not
  // a number. The last one applies, but the second placement resets label to the template text.
  Place({Override("Nope", "Engine.UI.Image", "m_Color", S_Type::_color, "FF0000"), missingComponent,
         Override("", "VandrelGames.Tests.ViewModelTarget", "speed", S_Type::_float, "fast"),
         Override("", "VandrelGames.Tests.ViewModelTarget", "label", S_Type::_string, "applied")});
  // The same missing component is placed again, yet its error must be in the log once, not twice.
  Place({missingComponent});
  EXPECT_EQ(target->label, "template");
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error,
                               kPrefix + "Target GameObject cannot be found [Panel / Nope]"));
  const std::string componentError =
      kPrefix + "Target Component cannot be found [Engine.UI.Toggle] on GameObject [Panel / Icon]";
  const auto errors = capture.Messages(engine::LogLevel::Error);
  EXPECT_EQ(std::count(errors.begin(), errors.end(), componentError), 1);
  EXPECT_EQ(errors.size(), 3u);
  EXPECT_FLOAT_EQ(target->speed, 1.0f);
}

TEST_F(ViewRuntimeOverrideTest, RecordAfterAnUnreadableOneStillApplies) {
  LogCapture capture;
  runtimeOverride->ApplyOverride(
      {Override("", "VandrelGames.Tests.ViewModelTarget", "speed", S_Type::_float, "fast"),
       Override("", "VandrelGames.Tests.ViewModelTarget", "label", S_Type::_string, "applied")});
  EXPECT_EQ(target->label, "applied");
  EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1u);
}

TEST_F(ViewRuntimeOverrideTest, MembersAreFoundAsFieldsThenPropertiesByAccessorName) {
  engine::SceneObject& okObject = ok->sceneObject();
  ViewRuntimeOverride::SetPropertyValue(okObject, "m_IsActive", engine::Value::Of(false));
  EXPECT_FALSE(okObject.activeSelf());
  EXPECT_FALSE(ViewRuntimeOverride::GetPropertyValue(okObject, "m_IsActive").AsBool());

  ViewRuntimeOverride::SetPropertyValue(*target, "hidden_", engine::Value::Of(std::int32_t{9}));
  EXPECT_EQ(ViewRuntimeOverride::GetPropertyValue(*target, "hidden_").AsInt32(), 9);
  ViewRuntimeOverride::SetPropertyValue(*target, "title", engine::Value::Of("new"));
  EXPECT_EQ(target->title(), "new");
  // Only engine types have their serialised names mapped to accessors.
  ViewRuntimeOverride::SetPropertyValue(*target, "m_Title", engine::Value::Of("mapped"));
  EXPECT_EQ(target->title(), "new");
  EXPECT_FLOAT_EQ(ViewRuntimeOverride::GetPropertyValue(*icon, "m_FillAmount").AsFloat(), 1.0f);
  // An unknown member reads as an empty value.
  EXPECT_TRUE(ViewRuntimeOverride::GetPropertyValue(*icon, "m_Nothing").empty());
  ViewRuntimeOverride::SetPropertyValue(*ok, "m_Interactable", engine::Value::Of(false));
  EXPECT_FALSE(ok->interactable());
  ViewRuntimeOverride::SetPropertyValue(*icon, "m_Nothing", engine::Value::Of(1.0f));

  // Ok has been inactive since the first write, so the path lookup must find inactive children.
  // The type here names the object itself, not a component on it.
  Place({Override("Ok", "Engine.SceneObject", "m_IsActive", S_Type::_bool, "True")});
  EXPECT_TRUE(okObject.activeSelf());
}

TEST_F(ViewRuntimeOverrideTest, EveryBindingFiresWithTheComponentOfTheLastGroup) {
  // Method names are matched without regard to case: "oncancel" is recorded as OnCancel.
  runtimeOverride->SetEvent({Binding("Ok", "OnOk"), Binding("Cancel", "oncancel")});
  ok->onClick().Invoke();
  cancel->onClick().Invoke();
  // A click on either button runs both bindings, so two clicks give four calls. Cancel is passed
  // in all four because its group was bound last.
  EXPECT_EQ(ViewModelHandler::calls, (std::vector<std::string>{"OnOk:Cancel", "OnCancel:Cancel",
                                                               "OnOk:Cancel", "OnCancel:Cancel"}));
  // No handler was in the scene: one was made on the generated object.
  engine::SceneObject* generated = engine::SceneObject::Find("Generated_ViewSystem");
  ASSERT_NE(generated, nullptr);
  EXPECT_NE(generated->GetComponent<ViewModelHandler>(), nullptr);

  ViewModelHandler::calls.clear();
  runtimeOverride->ClearAllEvent();
  ok->onClick().Invoke();
  EXPECT_TRUE(ViewModelHandler::calls.empty());
  // Binding again reuses the listener: one call per click.
  runtimeOverride->SetEvent({Binding("Ok", "OnOk")});
  ok->onClick().Invoke();
  EXPECT_EQ(ViewModelHandler::calls, (std::vector<std::string>{"OnOk:Ok"}));
}

TEST_F(ViewRuntimeOverrideTest, HandlerInTheSceneIsUsedAndFailuresAreLoggedPerHandler) {
  auto& existing = engine::SceneObject::Create("Handlers").AddComponent<ViewModelHandler>();
  LogCapture capture;
  // Counts and the unknown handler fail while binding, Fails throws when clicked, and the fourth
  // binding still gets its call. That fixes the log order: two binding errors, then one from the
  // click.
  runtimeOverride->SetEvent({Binding("Ok", "Fails"), Binding("Ok", "Counts"),
                             Binding("Ok", "OnOk", "No.Such.Handler"), Binding("Ok", "OnOk")});
  ok->onClick().Invoke();
  EXPECT_EQ(ViewModelHandler::calls, (std::vector<std::string>{"OnOk:Ok"}));
  EXPECT_EQ(engine::SceneObject::Find("Generated_ViewSystem"), nullptr);
  const auto errors = capture.Messages(engine::LogLevel::Error);
  ASSERT_EQ(errors.size(), 3u);
  const std::string bindError =
      kPrefix +
      "Create event delegate faild, make sure the method or the instance is exinst. Exception:";
  // Calling rfind from position 0 is a starts-with test; the exception text behind the prefix is
  // not compared.
  EXPECT_EQ(errors[0].rfind(bindError, 0), 0u) << errors[0];
  EXPECT_EQ(errors[1].rfind(bindError, 0), 0u) << errors[1];
  EXPECT_EQ(errors[2].rfind(kPrefix + "Error Occure while invoke event: ", 0), 0u) << errors[2];
  EXPECT_NE(errors[2].find("handler failed"), std::string::npos);
  EXPECT_NE(&existing, nullptr);
}

TEST_F(ViewRuntimeOverrideTest, HandlerThatDestroysTheElementEndsTheCallsSafely) {
  runtimeOverride->SetEvent(
      {Binding("Ok", "OnOk"), Binding("Ok", "Runs"), Binding("Ok", "OnCancel")});
  engine::Ref<ViewRuntimeOverride> alive(runtimeOverride);
  // Destroys the panel, and the override component on it, in the middle of the click. OnCancel,
  // bound after Runs, must not be called any more.
  ViewModelHandler::onRuns = [this] { engine::DestroyNow(panel); };
  LogCapture capture;
  ok->onClick().Invoke();
  // The callback is static and holds this, so it must not outlive the fixture.
  ViewModelHandler::onRuns = nullptr;
  EXPECT_FALSE(alive);
  EXPECT_EQ(ViewModelHandler::calls, (std::vector<std::string>{"OnOk:Ok"}));
  EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0u);
}

TEST_F(ViewRuntimeOverrideTest, NavigationIsAppliedDisabledAndRestored) {
  ViewElementNavigationData vertical;
  vertical.targetTransformPath = "Ok";
  vertical.targetComponentType = "Engine.UI.Button";
  vertical.mode = engine::NavigationMode::Vertical;
  runtimeOverride->ApplyNavigation({vertical});
  EXPECT_EQ(ok->navigation().mode, engine::NavigationMode::Vertical);
  EXPECT_EQ(cancel->navigation().mode, engine::NavigationMode::Automatic);

  // Disabling reaches Cancel too, though it had no link. Reverting returns both buttons to their
  // modes from just before, so Ok goes back to Vertical and not to Automatic.
  runtimeOverride->DisableNavigation();
  EXPECT_EQ(ok->navigation().mode, engine::NavigationMode::None);
  EXPECT_EQ(cancel->navigation().mode, engine::NavigationMode::None);
  runtimeOverride->RevertToLastNavigation();
  EXPECT_EQ(ok->navigation().mode, engine::NavigationMode::Vertical);
  EXPECT_EQ(cancel->navigation().mode, engine::NavigationMode::Automatic);
}

TEST(ViewRuntimeOverrideInPageTest, ClickDuringAFullPageChangeOnlyWarns) {
  ViewControllerWorld w;
  ASSERT_TRUE(w.report.ok()) << w.report.ToString();
  ASSERT_TRUE(w.Settle("Home"));
  ViewElement* panel = w.PageElement("Home", "HomePanel");
  ASSERT_NE(panel, nullptr);
  engine::SceneObject& okObject = engine::SceneObject::Create("Ok");
  okObject.AddComponent<engine::RectTransform>();
  auto& ok = okObject.AddComponent<engine::Button>();
  okObject.transform().SetParent(&panel->transform(), false);
  // No fixture constructor runs here, so the shared list is emptied by hand.
  ViewModelHandler::calls.clear();
  panel->sceneObject().AddComponent<ViewRuntimeOverride>().SetEvent(
      {ViewRuntimeOverrideTest::Binding("Ok", "OnOk")});

  w.controller().ChangePage("Play");
  ASSERT_TRUE(w.controller().IsPageTransition());
  LogCapture capture;
  ok.onClick().Invoke();
  EXPECT_TRUE(ViewModelHandler::calls.empty());
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning,
                               kPrefix + "The page is in transition, event will not fire!"));

  ASSERT_GE(w.FramesUntil([&] { return !w.controller().IsPageTransition(); }), 0);
  // One call in total shows that the click made during the transition was dropped, not queued.
  ok.onClick().Invoke();
  EXPECT_EQ(ViewModelHandler::calls, (std::vector<std::string>{"OnOk:Ok"}));
}

}  // namespace
}  // namespace vs
