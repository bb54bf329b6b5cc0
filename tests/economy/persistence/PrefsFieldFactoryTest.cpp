/*
 * Checks how the factory chooses a handler for a field's type, and the handler for lists of
 * booleans by itself. Handlers are shared objects, so the tests compare addresses to see that the
 * same one comes back. The list handler is then taken directly from the factory and run against
 * the sandbox's store, both reading and writing.
 */
#include <gtest/gtest.h>

#include <vector>

#include "economy/persistence/PrefsFieldFactory.h"
#include "economy/persistence/PrefsFormatError.h"
#include "engine/core/Errors.h"
#include "engine/registry/TypeRegistry.h"
#include "tests/economy/support/PrefsSandbox.h"
#include "tests/economy/support/TestEntities.h"

namespace {

using eco::PrefsFieldFactory;

// Looks the type up in the global registry and dereferences the result, so T must be a type the
// registry knows.
template <class T>
const engine::TypeInfo& TypeOf() {
  return *engine::ValueTraits<T>::Type(engine::TypeRegistry::Global());
}

TEST(PrefsFieldFactory, PicksOneSharedHandlerPerExactType) {
  PrefsSandbox sandbox;
  const engine::TypeRegistry& r = engine::TypeRegistry::Global();
  EXPECT_EQ(&PrefsFieldFactory::Get(TypeOf<std::vector<std::int32_t>>()),
            &PrefsFieldFactory::ListOfIntsHandler());
  const engine::TypeInfo& mode = *r.Find<tests_economy::Mode>();
  EXPECT_EQ(&PrefsFieldFactory::Get(mode), &PrefsFieldFactory::GetEnumFieldHandler(mode));
  // Enumerations have one handler each, since the names to read and write differ between them.
  EXPECT_NE(&PrefsFieldFactory::GetEnumFieldHandler(mode),
            &PrefsFieldFactory::GetEnumFieldHandler(*r.Find<tests_economy::Badge>()));
  // Near misses of supported types: a match must be exact, so double is not treated as float, nor
  // a 64-bit integer as a 32-bit one.
  for (const engine::TypeInfo* unsupported :
       {&TypeOf<double>(), &TypeOf<std::int64_t>(), &TypeOf<std::vector<bool>>(),
        &TypeOf<std::vector<float>>(), &TypeOf<engine::Color>()}) {
    EXPECT_THROW(PrefsFieldFactory::Get(*unsupported), engine::NotSupportedError)
        << unsupported->fullName();
  }
  EXPECT_THROW(PrefsFieldFactory::GetEnumFieldHandler(TypeOf<std::int32_t>()),
               engine::ArgumentError);
}

TEST(PrefsFieldFactory, TheListOfBooleansHandlerRoundTripsThoughNothingSelectsIt) {
  PrefsSandbox sandbox;
  const eco::ListOfBoolsHandler& handler = PrefsFieldFactory::ListOfBoolsHandler();
  EXPECT_EQ(eco::ListOfBoolsHandler::ValuePrefix, "__lb.");
  // Reading ignores case and the blanks around an element.
  sandbox.store().SetString("flags", "__lb.True;false; TRUE ");
  const engine::TypeRegistry& r = engine::TypeRegistry::Global();
  EXPECT_EQ(r.ValueAs<std::vector<bool>>(handler.GetValue("flags")),
            (std::vector<bool>{true, false, true}));
  // An absent key reads as an empty list, not as an error.
  EXPECT_TRUE(r.ValueAs<std::vector<bool>>(handler.GetValue("absent")).empty());
  tests_economy::Unsupported entity;
  entity.switches = {true, false};
  // The handler takes the value out of the entity itself, so it needs the field's description as
  // well as the instance.
  const eco::DataMemberInfo member(*r.Find<tests_economy::Unsupported>()->FindField("switches"));
  handler.SetValue("flags", member, r.InstanceOf(entity));
  EXPECT_EQ(sandbox.Stored("flags"), "text __lb.True;False");
  // An empty list removes the key instead of storing a bare prefix, which fits the reading of an
  // absent key as empty.
  entity.switches.clear();
  handler.SetValue("flags", member, r.InstanceOf(entity));
  EXPECT_EQ(sandbox.Stored("flags"), "<missing>");

  // One bad element fails the whole list; the valid one before it is not returned.
  sandbox.store().SetString("flags", "__lb.True;maybe");
  EXPECT_THROW(handler.GetValue("flags"), eco::PrefsFormatError);
}

}  // namespace
