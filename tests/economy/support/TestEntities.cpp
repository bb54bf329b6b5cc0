/*
 * Describes the test entities to the engine's type registry, so that the mapper can work from
 * their names and marks. RegisterEconomyTestTypes is the way in: it registers the economy's types,
 * opens a module for the tests and then runs the three helpers. In the chained calls, a Mark
 * belongs to the member named just before it.
 */
#include "tests/economy/support/TestEntities.h"

#include <mutex>

#include "economy/RegisterTypes.h"
#include "economy/persistence/PrefsEntityIdAttribute.h"
#include "economy/persistence/PrefsEntityNameAttribute.h"
#include "economy/persistence/PrefsFieldAttribute.h"
#include "engine/registry/TypeRegistry.h"

namespace tests_economy {
namespace {

using eco::PrefsEntityIdAttribute;
using eco::PrefsFieldAttribute;

void RegisterEnums(engine::TypeRegistry& r) {
  r.Enum<Mode>("VandrelGames.Tests.Mode").Entry("Easy", Mode::Easy).Entry("Hard", Mode::Hard);
  r.Enum<Badge>("VandrelGames.Tests.Badge")
      .Flags()
      .Entry("None", Badge::None)
      .Entry("Gold", Badge::Gold)
      .Entry("Fast", Badge::Fast);
}

// The property stars is registered first, although it is persisted after the marked fields, so the
// stored order is not simply the order of this chain. note has no mark, and secret has one but is
// also Private, which keeps it out of the store.
void RegisterProfile(engine::TypeRegistry& r) {
  r.Class<Profile>("VandrelGames.Tests.Profile")
      .Property("stars", &Profile::stars, &Profile::SetStars)
      .Mark(PrefsFieldAttribute{})
      .Field("name", &Profile::name)
      .Mark(PrefsFieldAttribute{})
      .Field("music", &Profile::music)
      .Mark(PrefsFieldAttribute{})
      .Field("level", &Profile::level)
      .Mark(PrefsFieldAttribute{})
      .Field("volume", &Profile::volume)
      .Mark(PrefsFieldAttribute{})
      .Field("seen", &Profile::seen)
      .Mark(PrefsFieldAttribute{})
      .Field("spot", &Profile::spot)
      .Mark(PrefsFieldAttribute{})
      .Field("pose", &Profile::pose)
      .Mark(PrefsFieldAttribute{})
      .Field("scores", &Profile::scores)
      .Mark(PrefsFieldAttribute{})
      .Field("tags", &Profile::tags)
      .Mark(PrefsFieldAttribute{})
      .Field("mode", &Profile::mode)
      .Mark(PrefsFieldAttribute{})
      .Field("badges", &Profile::badges)
      .Mark(PrefsFieldAttribute{})
      .Field("note", &Profile::note)
      .Field("secret", &Profile::secret)
      .Private()
      .Mark(PrefsFieldAttribute{});
}

void RegisterOthers(engine::TypeRegistry& r) {
  r.Class<Slot>("VandrelGames.Tests.Slot")
      .Field("slotId", &Slot::slotId)
      .Mark(PrefsEntityIdAttribute{})
      .Field("coins", &Slot::coins)
      .Mark(PrefsFieldAttribute{});
  // Base links to Slot, so the inherited slotId and coins are not registered a second time.
  r.Class<BonusSlot>("VandrelGames.Tests.BonusSlot")
      .Base<Slot>()
      .Field("bonus", &BonusSlot::bonus)
      .Mark(PrefsFieldAttribute{});
  // Two members carry the id mark here, where Slot has one.
  r.Class<TwoIds>("VandrelGames.Tests.TwoIds")
      .Field("first", &TwoIds::first)
      .Mark(PrefsEntityIdAttribute{})
      .Field("second", &TwoIds::second)
      .Mark(PrefsEntityIdAttribute{})
      .Field("value", &TwoIds::value)
      .Mark(PrefsFieldAttribute{});
  r.Class<Renamed>("VandrelGames.Tests.Renamed")
      .ClassMark(eco::PrefsEntityNameAttribute("Other"))
      .Field("value", &Renamed::value)
      .Mark(PrefsFieldAttribute{});
  r.Class<NothingPersisted>("VandrelGames.Tests.NothingPersisted")
      .Field("value", &NothingPersisted::value);
  // A marked int32 comes before the two members of unsupported types, a double and a vector of
  // bool.
  r.Class<Unsupported>("VandrelGames.Tests.Unsupported")
      .Field("before", &Unsupported::before)
      .Mark(PrefsFieldAttribute{})
      .Field("ratio", &Unsupported::ratio)
      .Mark(PrefsFieldAttribute{})
      .Field("switches", &Unsupported::switches)
      .Mark(PrefsFieldAttribute{});
  // Both structs are called Score in C++; the A and B in the registered names keep them apart.
  r.Class<a::Score>("VandrelGames.Tests.A.Score")
      .Field("value", &a::Score::value)
      .Mark(PrefsFieldAttribute{});
  r.Class<b::Score>("VandrelGames.Tests.B.Score")
      .Field("value", &b::Score::value)
      .Mark(PrefsFieldAttribute{});
}

}  // namespace
}  // namespace tests_economy

void RegisterEconomyTestTypes() {
  // Each PrefsSandbox calls this on every Install, so the flag limits registration to the first
  // call in the process. When BeginModule returns false, the test types are not added.
  static std::once_flag once;
  std::call_once(once, [] {
    engine::TypeRegistry& registry = engine::TypeRegistry::Global();
    eco::RegisterTypes(registry);
    if (!registry.BeginModule("tests.economy")) return;
    tests_economy::RegisterEnums(registry);
    tests_economy::RegisterProfile(registry);
    tests_economy::RegisterOthers(registry);
  });
}
