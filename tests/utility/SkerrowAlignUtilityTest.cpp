/*
 * Checks how SkerrowAlignUtility lines up or spreads transforms along one axis. Place creates one
 * object per coordinate and puts marker values on the two other axes; after the call, Expect
 * compares the tested axis with the expected numbers and the markers with what Place wrote. The
 * remaining tests cover bad input, which must raise before anything moves, and a parent and child
 * aligned together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/World.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "utility/SkerrowAlignUtility.h"

namespace {

using engine::Transform;
using engine::Vector3;
using util::SkerrowAlignUtility;
using Horizontal = util::SkerrowAlignUtility::AlignHorizontal;
using Vertical = util::SkerrowAlignUtility::AlignVertical;

class SkerrowAlignUtilityTest : public testing::Test {
 protected:
  // One object per coordinate, placed on the tested axis; the other axes hold markers that
  // must survive.
  std::vector<Transform*> Place(const std::vector<float>& coordinates, bool vertical) {
    std::vector<Transform*> elements;
    for (std::size_t i = 0; i < coordinates.size(); ++i) {
      Transform& t = engine::SceneObject::Create("e" + std::to_string(i)).transform();
      // Markers start at 100, well away from the tested coordinates, and differ per element, so a
      // swapped axis or a mixed-up element shows.
      const float marker = static_cast<float>(i) + 100.0f;
      t.SetPosition(vertical ? Vector3{marker, coordinates[i], -marker}
                             : Vector3{coordinates[i], marker, -marker});
      elements.push_back(&t);
    }
    return elements;
  }

  static void Expect(const std::vector<Transform*>& elements, const std::vector<float>& expected,
                     bool vertical) {
    for (std::size_t i = 0; i < elements.size(); ++i) {
      const Vector3 p = elements[i]->position();
      const float marker = static_cast<float>(i) + 100.0f;
      EXPECT_FLOAT_EQ(vertical ? p.y : p.x, expected[i]) << "element " << i;
      EXPECT_FLOAT_EQ(vertical ? p.x : p.y, marker) << "element " << i;
      EXPECT_FLOAT_EQ(p.z, -marker) << "element " << i;
    }
  }

  // Objects are created without naming a world, so this one has to exist before a test body runs.
  engine::World world_;
};

TEST_F(SkerrowAlignUtilityTest, HorizontalAlignMovesOnlyX) {
  struct Case {
    std::vector<float> before;
    Horizontal align;
    std::vector<float> after;
  };
  // Average keeps the outermost two and spaces the rest evenly by value, not by list position: 0,
  // 4, 10 becomes 0, 5, 10, so the third element moves to 5. The value 9 is no enumerator, and
  // then nothing moves.
  const Case cases[] = {
      {{0, 10, 4}, Horizontal::Average, {0, 10, 5}},
      {{2, 8}, Horizontal::Center, {5, 5}},
      {{2, 8}, Horizontal::Left, {2, 2}},
      {{2, 8}, Horizontal::Right, {8, 8}},
      {{2, 8}, static_cast<Horizontal>(9), {2, 8}},
  };
  for (const Case& c : cases) {
    const std::vector<Transform*> elements = Place(c.before, false);
    SkerrowAlignUtility::SetHorizontalAlign(elements, c.align);
    Expect(elements, c.after, false);
  }
}

TEST_F(SkerrowAlignUtilityTest, VerticalAlignMovesOnlyY) {
  struct Case {
    std::vector<float> before;
    Vertical align;
    std::vector<float> after;
  };
  // Top takes the largest y and Bottom the smallest. In the four-element case the step is 9 / 3 =
  // 3, so the sorted values 0, 1, 2, 9 become 0, 3, 6, 9. With {5, 5, 0} the step is 2.5, and the
  // first 5 ranks below the second, so it gets 2.5.
  const Case cases[] = {
      {{1, 3}, Vertical::Top, {3, 3}},
      {{1, 3}, Vertical::Bottom, {1, 1}},
      {{1, 3}, Vertical::Center, {2, 2}},
      {{0, 9, 1, 2}, Vertical::Average, {0, 9, 3, 6}},
      {{5, 5, 0}, Vertical::Average, {2.5f, 5, 0}},  // equal values keep their selection order
  };
  for (const Case& c : cases) {
    const std::vector<Transform*> elements = Place(c.before, true);
    SkerrowAlignUtility::SetVerticalAlign(elements, c.align);
    Expect(elements, c.after, true);
  }
}

TEST_F(SkerrowAlignUtilityTest, AverageNeedsTwoObjectsAndMovesNothingOtherwise) {
  // Spacing divides the span by the number of gaps, which is count - 1; one object has no gap and
  // an empty list has no span.
  for (const std::vector<float>& before : {std::vector<float>{}, std::vector<float>{7}}) {
    const std::vector<Transform*> elements = Place(before, false);
    try {
      SkerrowAlignUtility::SetHorizontalAlign(elements, Horizontal::Average);
      ADD_FAILURE() << "accepted " << before.size() << " objects";
    } catch (const engine::ArgumentError& error) {
      EXPECT_STREQ(error.what(), "You have to select more than 1 object.");
    }
    EXPECT_THROW(SkerrowAlignUtility::SetVerticalAlign(elements, Vertical::Average),
                 engine::ArgumentError);
    Expect(elements, before, false);
  }
}

TEST_F(SkerrowAlignUtilityTest, NullElementRaisesBeforeAnythingMoves) {
  std::vector<Transform*> elements = Place({2, 8}, false);
  // The null goes last, so a loop that checked each element just before moving it would already
  // have moved the first two.
  elements.push_back(nullptr);
  EXPECT_THROW(SkerrowAlignUtility::SetHorizontalAlign(elements, Horizontal::Left),
               engine::NullReferenceError);
  // Expect dereferences every element, so the null has to go first.
  elements.pop_back();
  Expect(elements, {2, 8}, false);
}

TEST_F(SkerrowAlignUtilityTest, ParentAndChildBothReachTheirPlace) {
  Transform& parent = engine::SceneObject::Create("parent").transform();
  Transform& child = engine::SceneObject::Create("child").transform();
  Transform& other = engine::SceneObject::Create("other").transform();
  child.SetParent(&parent);
  child.SetPosition({4, 0, 0});
  other.SetPosition({10, 0, 0});
  // The child is listed before its parent on purpose. If the child were simply set to 10 and the
  // parent then moved to 10, the parent's move would carry the child beyond its place.
  const std::vector<Transform*> elements = {&child, &parent, &other};
  SkerrowAlignUtility::SetHorizontalAlign(elements, Horizontal::Right);
  for (const Transform* t : elements) EXPECT_FLOAT_EQ(t->position().x, 10.0f);
}

}  // namespace
