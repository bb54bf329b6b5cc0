/*
 * Puts the fixture enums and components into the global type registry, so that tests can reach
 * their members by name.
 */
#include "tests/viewsystem/support/ViewModelFixtures.h"

#include "engine/registry/TypeRegistry.h"

namespace vs::tests {

void RegisterViewModelFixtureTypes() {
  engine::TypeRegistry& registry = engine::TypeRegistry::Global();
  // A false result ends the call before anything is registered.
  if (!registry.BeginModule("tests.viewsystem.vsmodel")) return;
  registry.Enum<Shape>("VandrelGames.Tests.Shape")
      .Entry("First", Shape::First)
      .Entry("Second", Shape::Second);
  // The values are single bits, so they combine: Left with Top is 5.
  registry.Enum<Sides>("VandrelGames.Tests.Sides")
      .Flags()
      .Entry("None", Sides::None)
      .Entry("Left", Sides::Left)
      .Entry("Right", Sides::Right)
      .Entry("Top", Sides::Top);
  // Fails throws and Counts returns an int, next to the plain void handlers.
  registry.Class<ViewModelHandler>("VandrelGames.Tests.ViewModelHandler")
      .Base<engine::Component>()
      .Method("OnOk", &ViewModelHandler::OnOk)
      .Method("OnCancel", &ViewModelHandler::OnCancel)
      .Method("Fails", &ViewModelHandler::Fails)
      .Method("Counts", &ViewModelHandler::Counts)
      .Method("Runs", &ViewModelHandler::Runs);
  // Naming the private hidden_ compiles only because ViewModelTarget declares this function a
  // friend.
  registry.Class<ViewModelTarget>("VandrelGames.Tests.ViewModelTarget")
      .Base<engine::Component>()
      .Field("speed", &ViewModelTarget::speed)
      .Field("label", &ViewModelTarget::label)
      .Field("hidden_", &ViewModelTarget::hidden_)
      .Private()
      .Property("title", &ViewModelTarget::title, &ViewModelTarget::SetTitle);
}

}  // namespace vs::tests
