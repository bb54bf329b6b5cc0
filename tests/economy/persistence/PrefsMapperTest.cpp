/*
 * Checks the mapper that saves an entity's persisted members under separate keys and loads them
 * back. Keys are built from a prefix, the entity's name, its id and the member's name, and each
 * member type has its own stored form, often text with a prefix. Most tests save through the
 * mapper, look at or alter the raw store, then load and compare. The sandbox comes first in each
 * test because the mapper works through a shared provider, whose count of saves is also checked.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "economy/persistence/PrefsFormatError.h"
#include "economy/persistence/PrefsKeyCache.h"
#include "economy/persistence/PrefsMapper.h"
#include "economy/persistence/PrefsProvider.h"
#include "engine/core/DateTime.h"
#include "engine/core/Errors.h"
#include "tests/economy/support/PrefsSandbox.h"
#include "tests/economy/support/TestEntities.h"
#include "tests/support/ScopedTimeZone.h"

namespace {

using eco::PrefsMapper;
using engine::DateTime;
using engine::DateTimeKind;
using tests_economy::Badge;
using tests_economy::BonusSlot;
using tests_economy::Mode;
using tests_economy::NothingPersisted;
using tests_economy::Profile;
using tests_economy::Renamed;
using tests_economy::Slot;
using tests_economy::TwoIds;
using tests_economy::Unsupported;

// Profile has no id member, so its keys carry the fixed id __single: Key("level") gives
// __entity.Profile.__single.level.
std::string Key(const std::string& member) {
  return "__entity.Profile.__single." + member;
}

// Gives the persisted members values that are easy to lose on the way: a negative number, ticks
// below a second, floats that need an exponent and an empty string inside a list.
Profile FilledProfile() {
  Profile profile;
  profile.name = "Ana";
  profile.music = true;
  profile.level = -12;
  profile.volume = 0.25f;
  profile.seen = DateTime(2026, 12, 26, 3, 4, 5, DateTimeKind::Utc).AddTicks(9);
  profile.spot = {1.5f, -2.0f};
  profile.pose = {0.1f, 1e-5f, 3e20f};
  profile.scores = {3, -1, 0};
  profile.tags = {"red", "", "blue"};
  profile.mode = Mode::Hard;
  // Two flags at once, 1 and 2, which are stored as the names joined by a comma and a blank.
  profile.badges = static_cast<Badge>(3);
  profile.note = "not kept";
  profile.SetStars(4);
  return profile;
}

TEST(PrefsMapper, EachHandlerStoresItsOwnFormAndReadsItBack) {
  PrefsSandbox sandbox;
  Profile saved = FilledProfile();
  saved.secret = 77;
  PrefsMapper::Save(saved);

  // The ticks fill the low 62 bits and the kind sits above them, with bit 62 standing for UTC. The
  // 9 is the ticks added in FilledProfile.
  const std::int64_t utcBinary = DateTime(2026, 12, 26, 3, 4, 5).ticks() + 9 + (1LL << 62);
  const struct {
    std::string member;
    std::string stored;
  } rows[] = {
      {"name", "text Ana"},
      {"music", "text __bool.True"},
      {"level", "int -12"},
      {"volume", "float 0.250000"},
      {"seen", "text __dt." + std::to_string(utcBinary)},
      {"spot", "text __v2.1.5;-2"},
      {"pose", "text __v3.0.1;1E-05;3E+20"},
      {"scores", "text __li.3;-1;0"},
      {"tags", "text __ls.red;;blue"},
      {"mode", "text Hard"},
      {"badges", "text Gold, Fast"},
      {"stars", "int 4"},
      {"note", "<missing>"},
      {"secret", "<missing>"},
  };
  for (const auto& row : rows) EXPECT_EQ(sandbox.Stored(Key(row.member)), row.stored) << row.member;

  Profile loaded;
  // A new profile starts with a score already in the list, so it is emptied to show that the
  // loaded scores come from the store.
  loaded.scores.clear();
  PrefsMapper::Load(loaded);
  EXPECT_EQ(loaded.name, saved.name);
  EXPECT_TRUE(loaded.music);
  EXPECT_EQ(loaded.level, -12);
  EXPECT_EQ(loaded.volume, 0.25f);
  // Compared apart from the kind below, so that a right instant with a wrong kind is still caught.
  EXPECT_EQ(loaded.seen.ticks(), saved.seen.ticks());
  EXPECT_EQ(loaded.seen.kind(), DateTimeKind::Utc);
  EXPECT_EQ(loaded.spot, saved.spot);
  EXPECT_EQ(loaded.pose, saved.pose);
  EXPECT_EQ(loaded.scores, saved.scores);
  EXPECT_EQ(loaded.tags, saved.tags);
  EXPECT_EQ(loaded.mode, Mode::Hard);
  EXPECT_EQ(loaded.badges, static_cast<Badge>(3));
  EXPECT_EQ(loaded.stars(), 4);
  // The saved entity held 77 here, so 0 shows that the member was neither written nor read.
  EXPECT_EQ(loaded.secret, 0);
  EXPECT_EQ(loaded.note, "");

  // A value the enumeration has no name for keeps its number.
  saved.mode = static_cast<Mode>(7);
  PrefsMapper::Save(saved);
  EXPECT_EQ(sandbox.Stored(Key("mode")), "text 7");
  EXPECT_EQ(PrefsMapper::Load<Profile>().mode, static_cast<Mode>(7));
}

TEST(PrefsMapper, DatesKeepTheirKindAndLocalTimesAreStoredAsTheirUtcInstant) {
  PrefsSandbox sandbox;
  // The zone is fixed for the test, since the packed form of a local time depends on it and would
  // otherwise vary with the machine.
  const ScopedTimeZone zone(ScopedTimeZone::kCentralEurope);
  const DateTime local(2026, 7, 1, 12, 0, 0, DateTimeKind::Local);
  // Noon in July is summer time in this zone, two hours ahead of UTC, hence 10:00.
  const std::uint64_t utcTicks = DateTime(2026, 7, 1, 10, 0, 0).ticks();
  // A date-time without a kind is stored as its bare ticks, with no conversion. A local one
  // becomes its UTC ticks with bit 63 set, which makes the number negative.
  const struct {
    DateTime value;
    std::int64_t packed;
  } rows[] = {
      {DateTime(), 0},
      {DateTime(2026, 7, 1, 12, 0, 0), DateTime(2026, 7, 1, 12, 0, 0).ticks()},
      {local, static_cast<std::int64_t>(utcTicks | (std::uint64_t{1} << 63))},
  };
  for (const auto& row : rows) {
    Profile profile;
    profile.seen = row.value;
    PrefsMapper::Save(profile);
    EXPECT_EQ(sandbox.Stored(Key("seen")), "text __dt." + std::to_string(row.packed));
    Profile loaded;
    PrefsMapper::Load(loaded);
    // The local row must come back as 12:00, so loading turns the stored 10:00 UTC into local time
    // again.
    EXPECT_EQ(loaded.seen.ticks(), row.value.ticks());
    EXPECT_EQ(loaded.seen.kind(), row.value.kind());
  }
  EXPECT_LT(rows[2].packed, 0);  // a local time's text starts with "-"

  // An empty text after the prefix is the zero date-time.
  sandbox.store().SetString(Key("seen"), "__dt.");
  Profile loaded;
  // Starts from a local time that is not zero, so both the ticks and the kind must really be
  // overwritten.
  loaded.seen = local;
  PrefsMapper::Load(loaded);
  EXPECT_EQ(loaded.seen.ticks(), 0);
  EXPECT_EQ(loaded.seen.kind(), DateTimeKind::Unspecified);
}

TEST(PrefsMapper, KeysJoinPrefixEntityNameIdAndMember) {
  PrefsSandbox sandbox;
  const engine::TypeRegistry& r = engine::TypeRegistry::Global();
  Slot slot;
  slot.slotId = "s1";
  BonusSlot bonus;
  bonus.slotId = "s2";
  Renamed renamed;
  EXPECT_EQ(PrefsMapper::GetEntityKeys(slot), std::vector<std::string>{"__entity.Slot.s1.coins"});
  // Members of the base class come before those the derived class adds, and both use the derived
  // class's name in the key.
  EXPECT_EQ(
      PrefsMapper::GetEntityKeys(bonus),
      (std::vector<std::string>{"__entity.BonusSlot.s2.coins", "__entity.BonusSlot.s2.bonus"}));
  // The entity's part of the key is Other here, not the class name, so a class can be stored under
  // a different name.
  EXPECT_EQ(PrefsMapper::GetEntityKeys(renamed),
            std::vector<std::string>{"__entity.Other.__single.value"});
  // An empty id is used as it is and leaves two dots in a row; it is not replaced by __single.
  EXPECT_EQ(PrefsMapper::GetFieldKey("", *r.Find<Slot>(), "coins"), "__entity.Slot..coins");
  EXPECT_EQ((PrefsMapper::GetFieldKey<Slot, std::int32_t>(slot, "coins")),
            "__entity.Slot.s1.coins");
  // Fields come before properties, whatever the declaration order.
  const std::vector<std::string> profileKeys = PrefsMapper::GetEntityKeys(*r.Find<Profile>(), "x");
  EXPECT_EQ(profileKeys.front(), "__entity.Profile.x.name");
  EXPECT_EQ(profileKeys.back(), "__entity.Profile.x.stars");
  // The same twelve members that the first test finds in the store; note and secret have no keys.
  EXPECT_EQ(profileKeys.size(), 12u);

  // The type named by the caller must be the member's own: coins is a 32-bit integer, so asking
  // for a float fails just as an unknown member does.
  EXPECT_THROW((PrefsMapper::GetFieldKey<Slot, float>(slot, "coins")), engine::ArgumentError);
  EXPECT_THROW((PrefsMapper::GetFieldKey<Slot, std::int32_t>(slot, "gems")), engine::ArgumentError);
}

TEST(PrefsMapper, EntitiesWithoutIdOrWithTheSameSimpleNameShareKeys) {
  PrefsSandbox sandbox;
  Profile first;
  first.level = 1;
  Profile second;
  second.level = 2;
  PrefsMapper::Save(first);
  PrefsMapper::Save(second);
  // Neither profile has an id, so the second save went to the same keys and replaced level 1 with
  // 2.
  EXPECT_EQ(PrefsMapper::Load<Profile>().level, 2);

  tests_economy::a::Score a;
  a.value = 10;
  PrefsMapper::Save(a);
  // Only the simple class name enters the key, not the namespace, so one Score reads what the
  // other wrote.
  EXPECT_EQ(PrefsMapper::Load<tests_economy::b::Score>().value, 10);
}

TEST(PrefsMapper, LoadLeavesMembersWithoutKeysAsTheConstructorMadeThem) {
  PrefsSandbox sandbox;
  Profile saved;
  saved.scores = {1, 2};
  // The first save puts the keys in the store, so that their removal by the next one can be seen.
  PrefsMapper::Save(saved);
  ASSERT_EQ(sandbox.Stored(Key("scores")), "text __li.1;2");

  saved.scores.clear();
  saved.tags.clear();
  PrefsMapper::Save(saved);  // empty lists delete their keys
  EXPECT_EQ(sandbox.Stored(Key("scores")), "<missing>");
  EXPECT_EQ(sandbox.Stored(Key("tags")), "<missing>");

  sandbox.store().DeleteKey(Key("level"));
  const Profile loaded = PrefsMapper::Load<Profile>();
  // The 7 comes from the constructor. An empty list that was saved therefore does not load as
  // empty into an entity whose constructor fills it.
  EXPECT_EQ(loaded.scores, std::vector<std::int32_t>{7});
  EXPECT_EQ(loaded.level, 5);
}

TEST(PrefsMapper, ListOfStringsSplitsElementsAtSemicolons) {
  PrefsSandbox sandbox;
  Profile saved;
  saved.tags = {"a;b", "c"};
  PrefsMapper::Save(saved);
  // Separators inside an element are not escaped: the text is a;b;c, so two tags come back as
  // three.
  EXPECT_EQ(PrefsMapper::Load<Profile>().tags, (std::vector<std::string>{"a", "b", "c"}));
}

TEST(PrefsMapper, BooleansReadTextInAnyCaseAndOldIntegers) {
  PrefsSandbox sandbox;
  // Blanks around the word and a missing prefix are accepted. Of the integers only 1 is true, and
  // an unknown word reads as false, without the error that a malformed number gives.
  const struct {
    engine::PrefsValue stored;
    bool loaded;
  } rows[] = {
      {std::string("__bool.False"), false},
      {std::string("__bool. tRUE "), true},
      {std::string("true"), true},
      {std::int32_t{1}, true},
      {std::int32_t{0}, false},
      {std::int32_t{2}, false},
      {std::string("__bool.yes"), false},
  };
  for (const auto& row : rows) {
    // The store has one setter per type, so the kind of value held by the row decides which is
    // called.
    std::visit(
        [&](const auto& v) {
          using V = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<V, std::string>) {
            sandbox.store().SetString(Key("music"), v);
          } else if constexpr (std::is_same_v<V, std::int32_t>) {
            sandbox.store().SetInt(Key("music"), v);
          }
        },
        row.stored);
    Profile loaded;
    // Starts from the opposite value, so a load that leaves the member untouched cannot pass.
    loaded.music = !row.loaded;
    PrefsMapper::Load(loaded);
    EXPECT_EQ(loaded.music, row.loaded) << PrefsSandbox::Describe(row.stored);
  }
}

TEST(PrefsMapper, ExistsDeleteAndHasKeyWorkOnTheEntitysKeys) {
  PrefsSandbox sandbox;
  Slot slot;
  slot.slotId = "s1";
  EXPECT_FALSE(PrefsMapper::Exists<Slot>("s1"));
  PrefsMapper::Save(slot);
  EXPECT_TRUE(PrefsMapper::Exists<Slot>("s1"));
  EXPECT_TRUE((PrefsMapper::HasKey<Slot, std::int32_t>(slot, "coins")));
  EXPECT_FALSE(PrefsMapper::Exists<Slot>("s2"));

  // One member of several stored is enough.
  sandbox.store().SetInt("__entity.BonusSlot.b.bonus", 1);
  EXPECT_TRUE(PrefsMapper::Exists<BonusSlot>("b"));
  // With no persisted members there is no key to find, so such an entity never exists, even after
  // a save.
  EXPECT_FALSE(PrefsMapper::Exists<NothingPersisted>(PrefsMapper::SingleEntityId));

  // Five calls follow that must each save once: three whole deletions, the deletion of one member,
  // and the save of a profile. Writing directly to the store is not counted.
  const int saves = sandbox.provider().saves;
  PrefsMapper::Delete<Slot>("s1");
  EXPECT_FALSE(PrefsMapper::Exists<Slot>("s1"));
  PrefsMapper::Save(Profile{});
  EXPECT_TRUE(PrefsMapper::ExistsSingle<Profile>());
  Profile profile;
  PrefsMapper::Delete<Profile, std::int32_t>(profile, "level");
  EXPECT_EQ(sandbox.Stored(Key("level")), "<missing>");
  // Only level is gone; the other members' keys are enough for the entity to exist.
  EXPECT_TRUE(PrefsMapper::ExistsSingle<Profile>());
  PrefsMapper::DeleteSingle<Profile>();
  EXPECT_FALSE(PrefsMapper::ExistsSingle<Profile>());
  BonusSlot bonus;
  bonus.slotId = "b";
  PrefsMapper::Delete(bonus);
  EXPECT_FALSE(PrefsMapper::Exists<BonusSlot>("b"));
  EXPECT_EQ(sandbox.provider().saves, saves + 5);
}

TEST(PrefsMapper, SaveWritesThenSavesTheBackEndOnceEvenWithNothingToWrite) {
  PrefsSandbox sandbox;
  NothingPersisted nothing;
  PrefsMapper::Save(nothing);
  // The back end is saved even though no member was written, so a caller can count on one save per
  // call.
  EXPECT_EQ(sandbox.provider().saves, 1);
  EXPECT_TRUE(sandbox.store().GetAllKeysAndValues().empty());
  PrefsMapper::Save(FilledProfile());
  EXPECT_EQ(sandbox.provider().saves, 2);
  // Loading leaves the count at 2: reading never triggers a save.
  PrefsMapper::Load<Profile>();
  EXPECT_EQ(sandbox.provider().saves, 2);
}

TEST(PrefsMapper, IdIsReadAndWrittenThroughTheIdMember) {
  PrefsSandbox sandbox;
  Slot stored;
  stored.slotId = "s9";
  stored.coins = 40;
  PrefsMapper::Save(stored);
  // This form makes the entity itself, so it also writes the given id into the id member.
  const Slot loaded = PrefsMapper::Load<Slot>("s9");
  EXPECT_EQ(loaded.slotId, "s9");
  EXPECT_EQ(loaded.coins, 40);

  Slot other;
  other.slotId = "mine";
  // Here the id only selects the keys to read, in place of the entity's own.
  PrefsMapper::Load(other, "s9");
  EXPECT_EQ(other.coins, 40);
  EXPECT_EQ(other.slotId, "mine");  // Load leaves the id alone

  // The array form loads each element under its own id.
  sandbox.store().SetInt("__entity.Slot.s8.coins", 8);
  Slot first;
  first.slotId = "s9";
  Slot second;
  second.slotId = "s8";
  // The list holds plain pointers to the two local slots, which must outlive the load.
  const std::vector<Slot*> both{&first, &second};
  PrefsMapper::Load<Slot>(std::span<Slot* const>(both));
  EXPECT_EQ(first.coins, 40);
  EXPECT_EQ(second.coins, 8);
  // A class without an id member yields the fixed id instead of failing.
  EXPECT_EQ(PrefsMapper::GetEntityId(Profile{}), "__single");
}

// Keys are cached per class and id: an entity whose id changes writes under its new id, and
// ids past the cache's room (long ones included) still read and write their own keys.
TEST(PrefsMapper, EachIdKeepsItsOwnKeysBeyondTheCachedOnes) {
  PrefsSandbox sandbox;
  BonusSlot moving;
  moving.slotId = "first";
  moving.coins = 1;
  PrefsMapper::Save(moving);
  moving.slotId = "second";
  moving.coins = 2;
  PrefsMapper::Save(moving);
  // A changed id does not move the old entry: the values saved under first stay there until they
  // are deleted.
  EXPECT_EQ(sandbox.Stored("__entity.BonusSlot.first.coins"), "int 1");
  EXPECT_EQ(sandbox.Stored("__entity.BonusSlot.second.coins"), "int 2");

  // Even numbers give short ids and odd ones long ids, so both sorts fall within the cache's room
  // and beyond it.
  const auto id = [](std::size_t i) {
    return (i % 2 == 0 ? "slot " : "a slot id longer than any short text ") + std::to_string(i);
  };
  // Eight more than the cache holds, so the last ids must get their keys without it.
  constexpr std::size_t kIds = eco::PrefsKeyCache::kMaximumIds + 8;
  for (std::size_t i = 0; i < kIds; ++i) {
    BonusSlot slot;
    slot.slotId = id(i);
    slot.coins = static_cast<std::int32_t>(i);
    slot.bonus = static_cast<std::int32_t>(i) * 10;
    PrefsMapper::Save(slot);
  }
  // A separate pass after all the saves, so keys mixed up between two ids would show as a value
  // overwritten by a later one.
  for (std::size_t i = 0; i < kIds; ++i) {
    SCOPED_TRACE(id(i));
    EXPECT_EQ(sandbox.Stored("__entity.BonusSlot." + id(i) + ".bonus"),
              "int " + std::to_string(i * 10));
    const BonusSlot loaded = PrefsMapper::Load<BonusSlot>(id(i));
    EXPECT_EQ(loaded.coins, static_cast<std::int32_t>(i));
    EXPECT_EQ(loaded.bonus, static_cast<std::int32_t>(i) * 10);
  }
}

TEST(PrefsMapper, FailsWithTheExactMessages) {
  PrefsSandbox sandbox;
  // Returns a plain text when nothing is thrown, so a missing error shows up as a mismatch in the
  // comparison.
  const auto message = [](auto&& call) -> std::string {
    try {
      call();
    } catch (const std::exception& error) {
      return error.what();
    }
    return "no error";
  };
  const std::string twoIds =
      "Entity VandrelGames.Tests.TwoIds contains more than one EntityId attribute.";
  // Two id members make the id ambiguous, which fails reading it, setting it and saving alike.
  TwoIds two;
  EXPECT_EQ(message([&] { PrefsMapper::GetEntityId(two); }), twoIds);
  EXPECT_EQ(message([&] { PrefsMapper::Save(two); }), twoIds);
  EXPECT_EQ(message([&] { PrefsMapper::SetEntityId(two, "x"); }), twoIds);

  Profile profile;
  const std::string noId = "Entity VandrelGames.Tests.Profile doesn't contain EntityId attribute.";
  EXPECT_EQ(message([&] { PrefsMapper::SetEntityId(profile, "x"); }), noId);
  // Load<T>(id) of a class without an id loads first, then fails.
  sandbox.store().SetInt("__entity.Profile.x.level", 3);
  EXPECT_EQ(message([&] { PrefsMapper::Load<Profile>("x"); }), noId);

  Unsupported unsupported;
  unsupported.before = 8;
  EXPECT_EQ(message([&] { PrefsMapper::Save(unsupported); }), "Not supported field type: double");
  // The member before the unsupported one has already been written when the error comes: a save is
  // not all or nothing.
  EXPECT_EQ(sandbox.Stored("__entity.Unsupported.__single.before"), "int 8");
  // Loading passes over members without a key, so the unsupported type is only met once something
  // is stored for it.
  sandbox.store().SetString("__entity.Unsupported.__single.ratio", "1");
  EXPECT_EQ(message([&] { PrefsMapper::Load(unsupported); }), "Not supported field type: double");
  // With this key gone the load gets past ratio and reaches the list of booleans.
  sandbox.store().DeleteKey("__entity.Unsupported.__single.ratio");
  sandbox.store().SetString("__entity.Unsupported.__single.switches", "__lb.True");
  EXPECT_EQ(message([&] { PrefsMapper::Load(unsupported); }),
            "Not supported field type: List<bool>");

  EXPECT_THROW(PrefsMapper::Save(engine::Instance{}), engine::NullReferenceError);
  EXPECT_THROW(eco::PrefsProvider::SetProvider(nullptr), engine::ArgumentError);
  Slot slot;
  // The null comes second, so a valid first element does not excuse it.
  std::vector<Slot*> withNull{&slot, nullptr};
  EXPECT_THROW(PrefsMapper::Load<Slot>(std::span<Slot* const>(withNull)),
               engine::NullReferenceError);
}

TEST(PrefsMapper, AGarbledStoredTextFailsThatLoadClearly) {
  PrefsSandbox sandbox;
  // Each error names the key and what the text failed to be.
  const std::string mode = "an entry of VandrelGames.Tests.Mode";
  // The number rows cover a letter, an empty element and a value beyond 32 bits. Entry names must
  // match in case, unlike booleans. For dates, -1 sets every bit, and 2^62 - 1 fits the bits kept
  // for ticks but is more ticks than a date-time can have.
  const struct {
    std::string member;
    std::string stored;
    std::string reason;
  } rows[] = {
      {"scores", "__li.1;x;3", "a 32-bit integer"},
      {"scores", "__li.1;;3", "a 32-bit integer"},
      {"scores", "__li.99999999999", "a 32-bit integer"},
      {"scores", "__l", "long enough for its prefix"},
      {"mode", "Medium", mode},
      {"mode", "hard", mode},
      {"mode", "99999999999", mode},
      {"spot", "__v2.1.5", "a Vector2"},
      {"spot", "__v2.1.5;abc", "a number"},
      {"pose", "__v3.1;2", "a Vector3"},
      {"seen", "__dt.12x", "a 64-bit integer"},
      {"seen", "__dt.-1", "a packed date-time"},
      {"seen", "__dt." + std::to_string((std::int64_t{1} << 62) - 1), "a packed date-time"},
      {"seen", "__dt.99999999999999999999", "a 64-bit integer"},
  };
  for (const auto& row : rows) {
    Profile saved;
    saved.name = "before";
    // Saving afresh for each row also replaces the text that the row before had spoiled, so the
    // errors do not pile up.
    PrefsMapper::Save(saved);
    sandbox.store().SetString(Key(row.member), row.stored);
    Profile loaded;
    try {
      PrefsMapper::Load(loaded);
      // Records the failure without ending the test, so the remaining rows still run.
      ADD_FAILURE() << row.stored << " loaded";
    } catch (const eco::PrefsFormatError& error) {
      const std::string message = error.what();
      EXPECT_NE(message.find("'" + Key(row.member) + "' is not " + row.reason + ":"),
                std::string::npos)
          << message;
    }
    // The name is loaded first and is not undone, so after an error the entity may be a mix of
    // loaded and original values.
    EXPECT_EQ(loaded.name, "before");  // members before the failing one keep their values
  }
}

}  // namespace
