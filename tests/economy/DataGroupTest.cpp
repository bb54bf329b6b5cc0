/*
 * Checks a data group as an ordered collection that can be read by position, by id or with an
 * enumerator. A small helper owns the members while the group only refers to them, which lets a
 * test destroy one and see what the group then returns. Failed id lookups give null and log an
 * error, whereas a bad position, a wrong class or misuse of the enumerator throws.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "economy/DataGroup.h"
#include "economy/QueryableDataExtensions.h"
#include "engine/core/Errors.h"
#include "tests/support/LogCapture.h"

namespace {

using eco::DataGroup;
using eco::QueryableData;
using eco::QueryableDataExtensions;

// A missing id and a duplicate id give the same message, so the log alone cannot tell them apart.
constexpr const char* kQueryFailed =
    "Query result is null. Maybe the id is duplicate, or the result is null.";

// The least a member needs: an id fixed at construction and handed out by GetID.
class Coin : public QueryableData {
 public:
  explicit Coin(std::string id) : id_(std::move(id)) {}
  std::string GetID() const override { return id_; }

 private:
  std::string id_;
};

// No group here contains one; it exists so that a query can ask for a class the matching member
// does not have.
class Gem : public Coin {
 public:
  using Coin::Coin;
};

// A group over members it owns.
struct Group {
  explicit Group(const std::vector<std::string>& ids) {
    for (const std::string& id : ids) {
      members.push_back(engine::MakeObject<Coin>(id));
      // The group gets the bare pointer. Growth of the vector moves the owners but not the
      // objects, so earlier references still hold.
      group.data.emplace_back(members.back().get());
    }
  }
  std::vector<std::unique_ptr<Coin>> members;
  // Declared after the members, so the group is destroyed before the objects it refers to.
  DataGroup group;
};

// Dereferences each entry, so it must not be used on a group with a member that is gone.
std::vector<std::string> Ids(const DataGroup& group) {
  std::vector<std::string> ids;
  for (const eco::IQueryableData* data : group) ids.push_back(data->GetID());
  return ids;
}

TEST(DataGroup, EmptyGroupEnumeratesNothingAndEveryQueryLogsTheError) {
  const Group empty({});
  EXPECT_TRUE(Ids(empty.group).empty());
  DataGroup::Enumerator pass = empty.group.GetEnumerator();
  EXPECT_FALSE(pass.MoveNext());

  LogCapture log;
  EXPECT_EQ(empty.group["gold"], nullptr);
  EXPECT_EQ(QueryableDataExtensions::QueryByID<Coin>(empty.group, ""), nullptr);
  EXPECT_EQ(log.Messages(engine::LogLevel::Error),
            (std::vector<std::string>{kQueryFailed, kQueryFailed}));
}

TEST(DataGroup, QueryReturnsTheOneExactMatchOnly) {
  // Two equal ids and two that differ only in case, to test both uniqueness and exact matching.
  const Group coins({"gold", "silver", "gold", "Silver"});
  LogCapture log;
  EXPECT_EQ(coins.group["silver"], coins.members[1].get());
  EXPECT_EQ(QueryableDataExtensions::QueryByID<Coin>(coins.group, "Silver"),
            coins.members[3].get());
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);

  EXPECT_EQ(coins.group["gold"], nullptr);  // duplicate id
  EXPECT_EQ(coins.group["SILVER"], nullptr);
  EXPECT_EQ(log.Messages(engine::LogLevel::Error),
            (std::vector<std::string>{kQueryFailed, kQueryFailed}));
}

TEST(DataGroup, QueryForAnotherClassIsACallerError) {
  const Group coins({"gold"});
  // The id does match, but the member is a Coin and not a Gem, which throws rather than counting
  // as not found.
  EXPECT_THROW(QueryableDataExtensions::QueryByID<Gem>(coins.group, "gold"), engine::ArgumentError);
}

TEST(DataGroup, IndexesByPositionAndEnumeratesInOrder) {
  Group coins({"a", "b", "c"});
  coins.members[1].reset();  // a member that is gone
  EXPECT_EQ(coins.group[0], coins.members[0].get());
  // The position is kept and reads as null, so the members after it do not shift down.
  EXPECT_EQ(coins.group[1], nullptr);
  EXPECT_EQ(coins.group[2], coins.members[2].get());
  EXPECT_THROW(coins.group[3], engine::ArgumentOutOfRangeError);
  EXPECT_THROW(coins.group[-1], engine::ArgumentOutOfRangeError);
  // The search by id passes over the empty position 1 and still finds the member at 2.
  EXPECT_EQ(coins.group["c"], coins.members[2].get());

  DataGroup::Enumerator pass = coins.group.GetEnumerator();
  // A new enumerator stands before the first entry, so MoveNext must be called before Current.
  EXPECT_THROW(pass.Current(), engine::InvalidOperationError);
  // Collected as plain objects because the middle entry is null and has no id to ask for.
  std::vector<const engine::Object*> seen;
  while (pass.MoveNext()) seen.push_back(pass.CurrentObject());
  EXPECT_EQ(seen, (std::vector<const engine::Object*>{coins.members[0].get(), nullptr,
                                                      coins.members[2].get()}));
  // An enumerator runs forward once; a second pass needs a new one from the group.
  EXPECT_THROW(pass.Reset(), engine::NotSupportedError);
}

TEST(DataGroup, IdIsTheTitle) {
  DataGroup group;
  group.title = "Currencies";
  EXPECT_EQ(group.GetID(), "Currencies");
}

}  // namespace
