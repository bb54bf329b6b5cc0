/*
 * Exercises an ordered list that owns scene objects, checking that order, reported indices and
 * ownership hold as objects are added, moved and taken out. Fill supplies numbered detached
 * objects and raw pointers to them, NamesOf turns the current order into something comparable, and
 * ExpectIndicesMatchOrder checks the list's own index lookup against it. Several takes often run
 * without a read in between, so that holes left by earlier ones are still open for the next call.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/ObjectList.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

using Names = std::vector<std::string>;

Names NamesOf(const ObjectList& list) {
  Names names;
  for (const auto& object : list.items()) names.push_back(object->name());
  return names;
}

// The list holds "0".."<count - 1>"; the returned pointers stay valid while the list holds them.
std::vector<SceneObject*> Fill(ObjectList& list, int count) {
  std::vector<SceneObject*> objects;
  for (int i = 0; i < count; ++i) {
    // Add returns a reference to the object itself, not to its slot, so the pointer survives later
    // growth and shifting.
    objects.push_back(&list.Add(SceneObject::CreateDetached(std::to_string(i))));
  }
  return objects;
}

// Catches an index that went stale when objects shifted, which a comparison of names alone would
// miss.
void ExpectIndicesMatchOrder(const ObjectList& list) {
  const auto& items = list.items();
  for (std::size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(list.IndexOf(*items[i]), i) << items[i]->name();
  }
}

TEST(ObjectListTest, TakingObjectsOutKeepsTheOrderAndIndicesOfTheRest) {
  struct Case {
    std::vector<int> taken;
    Names left;
  };
  // Each index is taken once, in the order given. Taking 4, 1, 2 from six objects leaves 0, 3, 5,
  // whichever order the holes appeared in.
  const Case cases[] = {
      {{0}, {"1", "2", "3", "4", "5"}}, {{5}, {"0", "1", "2", "3", "4"}}, {{0, 1, 2, 3, 4, 5}, {}},
      {{4, 1, 2}, {"0", "3", "5"}},     {{5, 0, 3}, {"1", "2", "4"}},
  };
  for (const Case& c : cases) {
    ObjectList list;
    const std::vector<SceneObject*> objects = Fill(list, 6);
    for (int i : c.taken) {
      // Ownership passes to this local, so the object is freed at the end of the iteration and its
      // pointer must not be used again.
      const std::unique_ptr<SceneObject> taken = list.Take(*objects[static_cast<std::size_t>(i)]);
      ASSERT_EQ(taken.get(), objects[static_cast<std::size_t>(i)]);
    }
    EXPECT_EQ(list.size(), c.left.size());
    EXPECT_EQ(NamesOf(list), c.left);
    ExpectIndicesMatchOrder(list);
  }
}

TEST(ObjectListTest, TakeRefusesAnObjectItDoesNotHold) {
  ObjectList list;
  ObjectList other;
  const std::vector<SceneObject*> objects = Fill(list, 3);
  const std::vector<SceneObject*> others = Fill(other, 1);  // the same slot as objects[0]
  // Held until the end of the test, so the repeated takes below still refer to a living object.
  const std::unique_ptr<SceneObject> first = list.Take(*objects[0]);

  EXPECT_EQ(list.Take(*objects[0]), nullptr) << "already taken";
  EXPECT_EQ(list.Take(*others[0]), nullptr);
  EXPECT_EQ(list.Take(*first), nullptr);
  EXPECT_EQ(NamesOf(list), (Names{"1", "2"}));
  EXPECT_EQ(NamesOf(other), (Names{"0"}));
  EXPECT_EQ(list.Take(*objects[2]).get(), objects[2]) << "its slot moved when the hole closed";
}

TEST(ObjectListTest, AddsAndMovesAfterTakesKeepTheOrder) {
  ObjectList list;
  const std::vector<SceneObject*> objects = Fill(list, 5);
  const std::unique_ptr<SceneObject> one = list.Take(*objects[1]);
  const std::unique_ptr<SceneObject> three = list.Take(*objects[3]);
  // Added while the places of 1 and 3 have just been vacated: it must go to the end and not fill a
  // hole.
  SceneObject& added = list.Add(SceneObject::CreateDetached("new"));
  EXPECT_EQ(NamesOf(list), (Names{"0", "2", "4", "new"}));
  ExpectIndicesMatchOrder(list);

  list.MoveTo(added, 0);
  EXPECT_EQ(NamesOf(list), (Names{"new", "0", "2", "4"}));
  ExpectIndicesMatchOrder(list);
  const std::unique_ptr<SceneObject> zero = list.Take(*objects[0]);
  // The target index counts only objects still held. With 0 gone the order is new, 2, 4, so index
  // 2 is the last place and gives 2, 4, new.
  list.MoveTo(added, 2);
  EXPECT_EQ(NamesOf(list), (Names{"2", "4", "new"}));
  ExpectIndicesMatchOrder(list);
  // Object 4 already stands at index 1, so the move changes nothing.
  list.MoveTo(*objects[4], 1);
  EXPECT_EQ(NamesOf(list), (Names{"2", "4", "new"}));
}

TEST(ObjectListTest, TakeAllHandsOverInOrderAndLeavesItEmpty) {
  ObjectList list;
  const std::vector<SceneObject*> objects = Fill(list, 4);
  // Leaves a gap in the middle, which must not turn up as a null entry: three objects come back,
  // not four.
  const std::unique_ptr<SceneObject> two = list.Take(*objects[2]);
  const std::vector<std::unique_ptr<SceneObject>> all = list.TakeAll();
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].get(), objects[0]);
  EXPECT_EQ(all[1].get(), objects[1]);
  EXPECT_EQ(all[2].get(), objects[3]);
  EXPECT_TRUE(list.empty());
  EXPECT_TRUE(list.items().empty());
  // Object 0 is alive in the returned vector, but the emptied list must no longer recognise it.
  EXPECT_EQ(list.Take(*objects[0]), nullptr);
}

// A component that reads the list its object was freed from, as a routine's locals might.
class ListReader : public Component {
 public:
  // Keeps references only, so both the list and the sizes must outlive the component.
  ListReader(const ObjectList& list, std::vector<std::size_t>& sizes)
      : list_(list), sizes_(sizes) {}
  // Records how many objects the list shows at the moment this one is freed.
  ~ListReader() override { sizes_.push_back(list_.items().size()); }

 private:
  const ObjectList& list_;
  std::vector<std::size_t>& sizes_;
};

TEST(ObjectListTest, ClearEmptiesTheListBeforeFreeingWhatItHeld) {
  std::vector<std::size_t> sizes;
  {
    // Scoped so that the list dies before sizes is checked. Every reader must see 0, which means
    // the list is emptied first and its objects are freed afterwards.
    ObjectList list;
    for (int i = 0; i < 3; ++i) {
      list.Add(SceneObject::CreateDetached("reader")).AddComponent<ListReader>(list, sizes);
    }
  }
  EXPECT_EQ(sizes, (std::vector<std::size_t>{0, 0, 0}));
}

// Objects that come and go without reads in between leave holes; the reserved room covers them.
TEST(ObjectListTest, ReservedRoomTakesObjectsComingAndGoingWithoutGrowing) {
  ObjectList list;
  Fill(list, 3);
  list.Reserve(4);
  // An unchanged data pointer at the end shows that the storage was never reallocated.
  const auto* storage = list.items().data();
  for (int round = 0; round < 20; ++round) {
    std::vector<std::unique_ptr<SceneObject>> out;
    // Guests 1 and 3 leave as soon as they arrive, so a round uses up to seven places (three
    // residents and four guests) while at most six objects are held at once.
    for (int i = 0; i < 4; ++i) {
      SceneObject& added = list.Add(SceneObject::CreateDetached("guest"));
      if (i % 2 == 1) out.push_back(list.Take(added));
    }
    // Reading items before each take gives the last object still held, so the two remaining guests
    // leave and the three residents stay.
    for (int i = 0; i < 2; ++i) out.push_back(list.Take(*list.items().back()));
  }
  EXPECT_EQ(list.items().data(), storage);
  EXPECT_EQ(NamesOf(list), (Names{"0", "1", "2"}));
}

}  // namespace
}  // namespace engine
