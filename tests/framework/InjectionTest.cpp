/*
 * Checks how a started ApplicationController creates resolve targets and fills injection points.
 * The classes come first: targets with different orders, life cycles, and holders whose points
 * differ in type, access and kind. RegisterInjectionTypes describes them once in the global
 * registry, and the controller works from those descriptions, since C++ has no reflection to read
 * marks or access from. The tests then start a world and inject an object through
 * ResolveInjection, CreateInstance or the auto injecter, and compare the points with what the
 * controller's look-ups return.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/registry/TypeRegistry.h"
#include "framework/ApplicationAutoInjecter.h"
#include "framework/ApplicationController.h"
#include "framework/InjectAttribute.h"
#include "framework/RegisterTypes.h"
#include "framework/ResolveTargetAttribute.h"
#include "framework/ResolveTargets.h"
#include "tests/framework/support/FrameworkWorld.h"
#include "tests/framework/support/RecordingLifeCycles.h"
#include "tests/support/LogCapture.h"

namespace {

using fw::ApplicationController;
using fw::InjectAttribute;
using fw::ResolveTargetAttribute;

// Befriended by the holders below, which lets it take the address of their private and protected
// points.
void RegisterInjectionTypes(engine::TypeRegistry& registry);

// Resolve targets, registered in this order: late, early, zero A, zero B, a marked base and a
// class that inherits its mark.
class TargetLate {};
class TargetEarly {};
class TargetZeroA {};
class TargetZeroB {};
class MarkedBase {
 public:
  virtual ~MarkedBase() = default;
};
// Registered with a base but no mark of its own, so it shows that both the mark and its order of 3
// are inherited.
class InheritsMark : public MarkedBase {};
// Never registered globally: every controller's Init would fail on it.
class AbstractTarget {
 public:
  virtual ~AbstractTarget() = default;
  virtual void Kind() = 0;
};

// Sits between the framework's life cycle and the registered component, to tell exact-type
// look-ups from those that accept derived classes.
class SharedComponentBase : public fw::ComponentLifeCycle {
 public:
  void Init() override {}
};
class SharedComponent : public SharedComponentBase {};
class SharedAsset : public fw::AssetLifeCycle {
 public:
  void Init() override {}
};

// Every kind of injection point, and points that stay unset.
class Consumer : public engine::Component {
 public:
  // A static point outlives the world that filled it, so a test has to clear it before relying on
  // it.
  static TargetEarly* staticTarget;

  fw::GamePlayController* gamePlayController = nullptr;
  engine::Ref<ApplicationController> applicationController;
  engine::Ref<SharedComponent> component;
  engine::Ref<SharedAsset> asset;
  engine::Ref<RecordingGamePlayData> logic;
  // Receives the same object as the point above but through its interface, whose address may
  // differ from the object's own.
  fw::IGamePlayData* logicByInterface = nullptr;
  TargetZeroA* target = nullptr;
  // Unset: base types, a base class of the life cycle, a class that is no resolve target, and
  // a point without the mark.
  engine::Ref<fw::ComponentLifeCycle> anyComponent;
  engine::Ref<fw::AssetLifeCycle> anyAsset;
  engine::Ref<SharedComponentBase> componentBase;
  // Its type is a resolve target, so an instance exists; the missing InjectAttribute is the one
  // reason it stays null.
  TargetZeroB* unmarked = nullptr;

  TargetLate* targetProperty() const { return targetProperty_; }
  void SetTargetProperty(TargetLate* value) { targetProperty_ = value; }

 private:
  TargetLate* targetProperty_ = nullptr;
};
TargetEarly* Consumer::staticTarget = nullptr;

// Points of each access in a base class; a derived object gets all but the private one.
class BaseHolder {
 public:
  virtual ~BaseHolder() = default;
  engine::Ref<ApplicationController> publicPoint;
  // These accessors let the tests see whether points they cannot reach themselves were filled.
  bool privateFilled() const { return static_cast<bool>(privatePoint); }
  bool protectedFilled() const { return static_cast<bool>(protectedPoint); }

 protected:
  engine::Ref<ApplicationController> protectedPoint;

 private:
  friend void RegisterInjectionTypes(engine::TypeRegistry& registry);
  engine::Ref<ApplicationController> privatePoint;
};
class DerivedHolder : public BaseHolder {
 public:
  bool ownPrivateFilled() const { return static_cast<bool>(ownPrivate); }

 private:
  friend void RegisterInjectionTypes(engine::TypeRegistry& registry);
  engine::Ref<ApplicationController> ownPrivate;
};

// A resolve target and an asset life cycle with injection points.
class InjectedTarget {
 public:
  engine::Ref<ApplicationController> applicationController;
};
class InjectedAsset : public fw::AssetLifeCycle {
 public:
  // Records whether the point was already set when Init ran, which a check after startup could no
  // longer tell.
  void Init() override { injectedAtInit = static_cast<bool>(applicationController); }

  engine::Ref<ApplicationController> applicationController;
  bool injectedAtInit = false;
};

// A property point registered before a field point; the setter notes whether the field is set.
class FieldsFirst {
 public:
  engine::Ref<ApplicationController> field;
  bool fieldSetFirst = false;

  TargetZeroA* property() const { return property_; }
  void SetProperty(TargetZeroA* value) {
    // Keeps the state of the field at the moment of the call; afterwards both points are set and
    // the order is lost.
    fieldSetFirst = static_cast<bool>(field);
    property_ = value;
  }

 private:
  TargetZeroA* property_ = nullptr;
};

// Asks for a match logic type other than the one the world supplies.
class WrongLogicHolder {
 public:
  engine::Ref<OtherGamePlayData> logic;
};

// Has no default constructor, so the registry can describe it but a controller cannot create it.
class NeedsArgument {
 public:
  explicit NeedsArgument(int value) : value(value) {}
  int value;
};

// Registration order differs from creation order on purpose: the class with order 5 comes first
// and the one with -1 second. The two zeros check that equal orders keep their registration order.
void RegisterTargets(engine::TypeRegistry& registry) {
  registry.Class<TargetLate>("VandrelGames.Tests.TargetLate").ClassMark(ResolveTargetAttribute(5));
  registry.Class<TargetEarly>("VandrelGames.Tests.TargetEarly")
      .ClassMark(ResolveTargetAttribute(-1));
  registry.Class<TargetZeroA>("VandrelGames.Tests.TargetZeroA").ClassMark(ResolveTargetAttribute());
  registry.Class<TargetZeroB>("VandrelGames.Tests.TargetZeroB").ClassMark(ResolveTargetAttribute());
  registry.Class<MarkedBase>("VandrelGames.Tests.MarkedBase").ClassMark(ResolveTargetAttribute(3));
  registry.Class<InheritsMark>("VandrelGames.Tests.InheritsMark").Base<MarkedBase>();
}

void RegisterInjectionTypes(engine::TypeRegistry& registry) {
  // Returns early when the module is already registered, so each fixture can call this. The module
  // name is also what the ordering test filters by.
  if (!registry.BeginModule("tests.framework.injection")) return;
  RegisterTargets(registry);
  registry.Class<SharedComponentBase>("VandrelGames.Tests.SharedComponentBase")
      .Base<fw::ComponentLifeCycle>();
  registry.Class<SharedComponent>("VandrelGames.Tests.SharedComponent").Base<SharedComponentBase>();
  registry.Class<SharedAsset>("VandrelGames.Tests.SharedAsset").Base<fw::AssetLifeCycle>();
  // Mark applies to the point named just before it, which is why a point without one directly
  // after it, such as "unmarked", is known but not injected.
  registry.Class<Consumer>("VandrelGames.Tests.Consumer")
      .Base<engine::Component>()
      .Field("gamePlayController", &Consumer::gamePlayController)
      .Mark(InjectAttribute{})
      .Field("applicationController", &Consumer::applicationController)
      .Mark(InjectAttribute{})
      .Field("component", &Consumer::component)
      .Mark(InjectAttribute{})
      .Field("asset", &Consumer::asset)
      .Mark(InjectAttribute{})
      .Field("logic", &Consumer::logic)
      .Mark(InjectAttribute{})
      .Field("logicByInterface", &Consumer::logicByInterface)
      .Mark(InjectAttribute{})
      .Field("target", &Consumer::target)
      .Mark(InjectAttribute{})
      .StaticField("staticTarget", &Consumer::staticTarget)
      .Mark(InjectAttribute{})
      .Field("anyComponent", &Consumer::anyComponent)
      .Mark(InjectAttribute{})
      .Field("anyAsset", &Consumer::anyAsset)
      .Mark(InjectAttribute{})
      .Field("componentBase", &Consumer::componentBase)
      .Mark(InjectAttribute{})
      .Field("unmarked", &Consumer::unmarked)
      .Property("targetProperty", &Consumer::targetProperty, &Consumer::SetTargetProperty)
      .Mark(InjectAttribute{});
  // Access is stated by hand with Protected and Private; a point without either counts as public.
  // These must match the class, because injection into derived objects depends on them.
  registry.Class<BaseHolder>("VandrelGames.Tests.BaseHolder")
      .Field("publicPoint", &BaseHolder::publicPoint)
      .Mark(InjectAttribute{})
      .Field("protectedPoint", &BaseHolder::protectedPoint)
      .Protected()
      .Mark(InjectAttribute{})
      .Field("privatePoint", &BaseHolder::privatePoint)
      .Private()
      .Mark(InjectAttribute{});
  registry.Class<DerivedHolder>("VandrelGames.Tests.DerivedHolder")
      .Base<BaseHolder>()
      .Field("ownPrivate", &DerivedHolder::ownPrivate)
      .Private()
      .Mark(InjectAttribute{});
  // Has the default order 0 and is registered after the other targets, so it is created after
  // TargetZeroB and before MarkedBase with its 3.
  registry.Class<InjectedTarget>("VandrelGames.Tests.InjectedTarget")
      .ClassMark(ResolveTargetAttribute())
      .Field("applicationController", &InjectedTarget::applicationController)
      .Mark(InjectAttribute{});
  registry.Class<InjectedAsset>("VandrelGames.Tests.InjectedAsset")
      .Base<fw::AssetLifeCycle>()
      .Field("applicationController", &InjectedAsset::applicationController)
      .Mark(InjectAttribute{});
  // The property is registered first, so filling the points in plain registration order would call
  // the setter while the field is still empty.
  registry.Class<FieldsFirst>("VandrelGames.Tests.FieldsFirst")
      .Property("property", &FieldsFirst::property, &FieldsFirst::SetProperty)
      .Mark(InjectAttribute{})
      .Field("field", &FieldsFirst::field)
      .Mark(InjectAttribute{});
  registry.Class<WrongLogicHolder>("VandrelGames.Tests.WrongLogicHolder")
      .Field("logic", &WrongLogicHolder::logic)
      .Mark(InjectAttribute{});
  registry.Class<NeedsArgument>("VandrelGames.Tests.NeedsArgument");
}

const engine::TypeInfo& TypeOf(const std::string& name) {
  const engine::TypeInfo* type = engine::TypeRegistry::Global().Find("VandrelGames.Tests." + name);
  // Throws on a misspelt name, so a test stops there instead of passing because a look-up found
  // nothing.
  if (type == nullptr) throw std::logic_error("not registered: " + name);
  return *type;
}

class InjectionTest : public testing::Test {
 protected:
  // The registry is global, so these types stay registered after the test, and later controllers
  // in the same process create the resolve targets among them too.
  InjectionTest() {
    RegisterFrameworkTestTypes();
    RegisterInjectionTypes(engine::TypeRegistry::Global());
  }
};

// A controller with one SharedComponent, one SharedAsset and one recording asset.
struct LifeCycleScene {
  // The component and the asset template must exist before Start, whose callback hands the
  // templates to the controller.
  explicit LifeCycleScene(FrameworkWorld& app)
      : sharedComponent(&app.Add<SharedComponent>("shared")),
        sharedAssetTemplate(&app.AddAsset<SharedAsset>("SharedAsset")),
        controller(app.Start([&](ApplicationController& c) {
          c.assetLifeCycleTemplates = {sharedAssetTemplate,
                                       &app.AddAsset<RecordingAssetLifeCycle<1>>("Recording")};
        })) {}

  // Members are initialised in declaration order, whatever the initialiser list says. The
  // controller has to stay last, because its startup callback reads sharedAssetTemplate.
  SharedComponent* sharedComponent;
  SharedAsset* sharedAssetTemplate;
  ApplicationController& controller;
};

TEST_F(InjectionTest, PointsReceiveTheInstanceTheirDeclaredTypeSelects) {
  FrameworkWorld app;
  LifeCycleScene scene(app);
  ApplicationController& controller = scene.controller;
  // Clears a value an earlier controller may have left, so the later check proves that this
  // injection filled the point.
  Consumer::staticTarget = nullptr;
  auto& consumer = app.Add<Consumer>("consumer");

  controller.ResolveInjection(consumer);

  EXPECT_EQ(consumer.gamePlayController, controller.GetGamePlayController());
  EXPECT_EQ(consumer.applicationController.get(), &controller);
  EXPECT_EQ(consumer.component.get(), scene.sharedComponent);
  ASSERT_NE(consumer.asset.get(), nullptr);
  // The controller works on its own copy of the template, and the copy is what gets injected.
  EXPECT_NE(consumer.asset.get(), scene.sharedAssetTemplate);
  EXPECT_EQ(consumer.asset.get(), controller.GetAssetLifeCycle<SharedAsset>());
  EXPECT_EQ(consumer.logic.get(), &app.logic);
  EXPECT_EQ(consumer.logicByInterface, static_cast<fw::IGamePlayData*>(&app.logic));
  EXPECT_EQ(consumer.target, controller.GetRegisterInstance(TypeOf("TargetZeroA")).ptr);
  // Needed beside the comparison above, which would also hold if the point and the look-up were
  // both null.
  EXPECT_NE(consumer.target, nullptr);
  EXPECT_EQ(Consumer::staticTarget, controller.GetRegisterInstance(TypeOf("TargetEarly")).ptr);
  EXPECT_EQ(consumer.targetProperty(), controller.GetRegisterInstance(TypeOf("TargetLate")).ptr);
  // These three declared types are bases of life cycles that do exist in the scene. A point is
  // matched by its exact type, so it stays empty and no error is raised.
  EXPECT_FALSE(consumer.anyComponent);
  EXPECT_FALSE(consumer.anyAsset);
  EXPECT_FALSE(consumer.componentBase);
  EXPECT_EQ(consumer.unmarked, nullptr);
}

TEST_F(InjectionTest, InitInjectsResolveTargetsAndAssetLifeCyclesOfEveryStart) {
  // The second round starts a new controller with the types already registered, so its targets and
  // copies must be made and injected afresh.
  for (int start = 0; start < 2; ++start) {
    SCOPED_TRACE(start);
    FrameworkWorld app;
    auto& asset = app.AddAsset<InjectedAsset>("Injected");
    ApplicationController& controller =
        app.Start([&](ApplicationController& c) { c.assetLifeCycleTemplates = {&asset}; });

    // The look-up returns an untyped pointer, so the name passed to TypeOf and the type in the
    // cast must agree.
    auto* target =
        static_cast<InjectedTarget*>(controller.GetRegisterInstance(TypeOf("InjectedTarget")).ptr);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->applicationController.get(), &controller);
    auto* copy = controller.GetAssetLifeCycle<InjectedAsset>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->applicationController.get(), &controller);
    EXPECT_TRUE(copy->injectedAtInit);
    // Injection must not write into the template, or its values would carry over into later
    // copies.
    EXPECT_FALSE(asset.applicationController);
  }
}

TEST_F(InjectionTest, FieldsAreInjectedBeforeProperties) {
  FrameworkWorld app;
  ApplicationController& controller = app.Start();

  auto injected = controller.CreateInstance<FieldsFirst>(true);

  // Proves that the setter was given a real target; without it the flag below could not be trusted
  // to describe an injection.
  EXPECT_NE(injected->property(), nullptr);
  EXPECT_TRUE(injected->fieldSetFirst);
}

TEST_F(InjectionTest, PrivatePointsOfABaseClassStayUnset) {
  FrameworkWorld app;
  ApplicationController& controller = app.Start();

  auto derived = controller.CreateInstance<DerivedHolder>(true);
  // The same private point is filled when the object is a BaseHolder itself, so it is the derived
  // type, not the private access, that leaves it unset.
  auto base = controller.CreateInstance<BaseHolder>(true);

  EXPECT_EQ(derived->publicPoint.get(), &controller);
  EXPECT_TRUE(derived->protectedFilled());
  EXPECT_TRUE(derived->ownPrivateFilled());
  EXPECT_FALSE(derived->privateFilled());
  EXPECT_TRUE(base->privateFilled());
}

TEST_F(InjectionTest, PointThatCannotHoldTheMatchLogicFails) {
  FrameworkWorld app;
  ApplicationController& controller = app.Start();
  WrongLogicHolder holder;

  // The mismatch is reported as an exception rather than skipped like a base-type point, and the
  // holder keeps its empty reference.
  EXPECT_THROW(controller.ResolveInjection(holder), engine::ArgumentError);
  EXPECT_FALSE(holder.logic);
}

TEST_F(InjectionTest, ResolveTargetsAreMadeByOrderThenRegistrationOrder) {
  FrameworkWorld app;
  ApplicationController& controller = app.Start();
  std::vector<std::string> names;
  for (const engine::TypeInfo* type : controller.GetAllRegisterType()) {
    // Other modules may register resolve targets too, so only the names from this one are
    // compared.
    if (type->module() == "tests.framework.injection") names.emplace_back(type->name());
  }

  // The orders behind this list are -1, then 0 three times, then 3 twice, then 5.
  EXPECT_EQ(names,
            (std::vector<std::string>{"TargetEarly", "TargetZeroA", "TargetZeroB", "InjectedTarget",
                                      "MarkedBase", "InheritsMark", "TargetLate"}));
  for (const std::string& name : names) {
    EXPECT_TRUE(controller.GetRegisterInstance(TypeOf(name))) << name;
  }
  EXPECT_EQ(controller.resolveTargetInstance().size(), controller.GetAllRegisterType().size());
}

TEST_F(InjectionTest, AbstractResolveTargetFailsCreationWithAnErrorNamingIt) {
  FrameworkWorld app;
  ApplicationController& controller = app.Start();
  // A separate registry keeps the abstract class out of the global one, where it would break the
  // startup of later controllers. It must outlive the type pointers taken from it below.
  engine::TypeRegistry registry;
  fw::RegisterTypes(registry);
  registry.Class<AbstractTarget>("VandrelGames.Tests.AbstractTarget")
      .ClassMark(ResolveTargetAttribute());
  const std::vector<const engine::TypeInfo*> targets = fw::ResolveTargetTypes(registry.Types());
  // The framework's own types contribute no resolve target, so the abstract class is the single
  // entry.
  ASSERT_EQ(targets.size(), 1u);

  try {
    // A try block is used instead of EXPECT_THROW because the message has to be checked as well;
    // ADD_FAILURE catches the case where nothing is thrown.
    controller.GenerateResolveTargetInstance(targets);
    ADD_FAILURE() << "an abstract resolve target was created";
  } catch (const engine::InvalidOperationError& error) {
    EXPECT_STREQ(error.what(),
                 "Cannot create the resolve target VandrelGames.Tests.AbstractTarget: the class is "
                 "abstract");
  }
}

TEST_F(InjectionTest, CreateInstanceInjectsOnlyOnceInitHasCompleted) {
  FrameworkWorld app;
  std::shared_ptr<BaseHolder> early;
  ApplicationController& controller = app.Start([&](ApplicationController& c) {
    c.OnApplicationInit = [&] {
      // Runs while Init is still under way, before the outer reference is bound, so the controller
      // is reached through Instance. Injection is asked for, yet the object comes back with its
      // points empty.
      early = ApplicationController::Instance()->CreateInstance<BaseHolder>(true);
    };
  });
  auto uninjected = controller.CreateInstance<BaseHolder>(false);
  auto injected = controller.CreateInstance<BaseHolder>(true);

  // Also shows that the callback ran; otherwise there would be no early object to check.
  ASSERT_NE(early, nullptr);
  EXPECT_FALSE(early->publicPoint);
  EXPECT_FALSE(uninjected->publicPoint);
  EXPECT_EQ(injected->publicPoint.get(), &controller);
  // Creating a class without a default constructor fails in the same way through either route, as
  // a single instance or as a resolve target.
  EXPECT_THROW(controller.CreateInstance(TypeOf("NeedsArgument"), false),
               engine::InvalidOperationError);
  EXPECT_THROW(controller.GenerateResolveTargetInstance({&TypeOf("NeedsArgument")}),
               engine::InvalidOperationError);
}

TEST_F(InjectionTest, LookUpsMatchTheExactTypeAndTypedFormsTakeDerivedOnes) {
  FrameworkWorld app;
  LifeCycleScene scene(app);
  ApplicationController& controller = scene.controller;

  EXPECT_EQ(controller.GetComponentLifeCycle(TypeOf("SharedComponent")), scene.sharedComponent);
  // The type-info form wants the exact class, so the base finds nothing, while the templated form
  // below accepts the derived component.
  EXPECT_EQ(controller.GetComponentLifeCycle(TypeOf("SharedComponentBase")), nullptr);
  EXPECT_EQ(controller.GetComponentLifeCycle<SharedComponentBase>(), scene.sharedComponent);
  // Instances follow the order of the template list, so index 0 is the copy of SharedAsset.
  EXPECT_EQ(controller.GetAssetLifeCycle(TypeOf("SharedAsset")),
            controller.assetLifeCycleInstances()[0].get());
  // Both assets in the scene derive from this base, and the typed look-up throws instead of
  // picking one.
  EXPECT_THROW(controller.GetAssetLifeCycle<fw::AssetLifeCycle>(), engine::InvalidOperationError);
  EXPECT_FALSE(controller.GetRegisterInstance(TypeOf("Consumer")));
  // A marked base and its derived class each get an instance; the derived one does not stand in
  // for both.
  EXPECT_NE(controller.GetRegisterInstance(TypeOf("MarkedBase")).ptr,
            controller.GetRegisterInstance(TypeOf("InheritsMark")).ptr);
}

TEST_F(InjectionTest, AutoInjecterInjectsItsObjectAndActiveDescendants) {
  struct Case {
    std::string name;
    bool withController;
    bool alreadyInjected;
    bool expectInjected;
  };
  const Case cases[] = {
      {"fresh", true, false, true},
      {"already injected", true, true, false},
      {"no controller", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FrameworkWorld world;
    if (c.withController) world.Start();
    auto root = engine::SceneObject::CreateDetached("Runner");
    // The flag is set on the original and carried into the copy, which is how the second case
    // makes the injecter find its work already done.
    root->AddComponent<fw::ApplicationAutoInjecter>().injectFinish = c.alreadyInjected;
    root->AddComponent<Consumer>();
    root->AddChild(engine::SceneObject::CreateDetached("Active")).AddComponent<Consumer>();
    engine::SceneObject& inactive = root->AddChild(engine::SceneObject::CreateDetached("Inactive"));
    inactive.AddComponent<Consumer>();
    // Switched off before the template is copied, so this child is inactive in the copy from the
    // start.
    inactive.SetActive(false);
    engine::SceneObject& original = world.world.assets().AddTemplate("Runner", std::move(root));
    // Created just before the copy is made, so errors counted below come from instantiating it,
    // not from the setup.
    LogCapture capture;

    engine::SceneObject& copy = engine::SceneObject::Instantiate(original);

    // Passing true includes inactive children; the inactive consumer has to be found in order to
    // check that it was left out.
    const auto consumers = copy.GetComponentsInChildren<Consumer>(true);
    ASSERT_EQ(consumers.size(), 3u);
    EXPECT_EQ(static_cast<bool>(consumers[0]->applicationController), c.expectInjected);
    EXPECT_EQ(static_cast<bool>(consumers[1]->applicationController), c.expectInjected);
    EXPECT_FALSE(consumers[2]->applicationController);
    // With a controller the flag ends up true, whether set now or beforehand. Without one it stays
    // false and a single error is logged, so the object is not taken for injected.
    EXPECT_EQ(copy.GetComponent<fw::ApplicationAutoInjecter>()->injectFinish, c.withController);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), c.withController ? 0u : 1u);
  }
}

}  // namespace
