/*
 * Moves a selection along one world axis so that its elements share a coordinate or stand at equal
 * steps. Both public methods reduce their enum to a Mode and pass the axis as a pointer to member,
 * so a single Align serves x and y. Align validates, reads every coordinate, computes all targets
 * from those readings and only then lets Apply move anything.
 */
#include "utility/SkerrowAlignUtility.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "engine/core/Errors.h"

namespace util {

namespace {

using Coordinate = float engine::Vector3::*;
using Elements = std::span<engine::Transform* const>;

enum class Mode { Min, Center, Max, Average, None };

// Runs before the first move, so a rejected selection stays untouched. Nulls are looked for first:
// a single null element under Average raises NullReferenceError, not ArgumentError.
void CheckElements(Elements elements, Mode mode) {
  for (const engine::Transform* element : elements) {
    if (element == nullptr) throw engine::NullReferenceError("The selection holds a null element.");
  }
  if (mode == Mode::Average && elements.size() < 2) {
    throw engine::ArgumentError("You have to select more than 1 object.");
  }
}

int Depth(const engine::Transform& transform) {
  int depth = 0;
  for (const engine::Transform* p = transform.parent(); p != nullptr; p = p->parent()) ++depth;
  return depth;
}

// The target coordinate of each element, in selection order.
std::vector<float> Targets(const std::vector<float>& current, Mode mode) {
  // Needs a non-empty vector, because both iterators are dereferenced; Align returns early for an
  // empty selection. Center is the midpoint of the extremes, not the mean: 0, 1 and 10 give 5.
  const auto [low, high] = std::minmax_element(current.begin(), current.end());
  const float min = *low;
  const float max = *high;
  if (mode != Mode::Average) {
    const float c = mode == Mode::Min ? min : mode == Mode::Max ? max : (min + max) * 0.5f;
    return std::vector<float>(current.size(), c);
  }
  std::vector<std::size_t> order(current.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return current[a] < current[b]; });
  std::vector<float> targets(current.size());
  const auto last = static_cast<float>(current.size() - 1);
  for (std::size_t i = 0; i < order.size(); ++i) {
    // Rank i in sorted order picks the step, and order[i] puts it back at the selection index. For
    // 10, 0, 4 the order is 1, 2, 0 and the targets become 10, 0, 5. The divisor is at least 1,
    // since Average requires two elements.
    targets[order[i]] = min + (max - min) * static_cast<float>(i) / last;
  }
  return targets;
}

// Moves parents before their children, so moving a parent cannot shift a child that has
// already reached its place.
void Apply(Elements elements, const std::vector<float>& targets, Coordinate c) {
  std::vector<std::size_t> order(elements.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return Depth(*elements[a]) < Depth(*elements[b]);
  });
  for (std::size_t index : order) {
    // Read afresh here, since an ancestor moved earlier in the loop may have carried this element
    // along.
    engine::Vector3 position = elements[index]->position();
    position.*c = targets[index];
    elements[index]->SetPosition(position);
  }
}

void Align(Elements elements, Mode mode, Coordinate c) {
  if (mode == Mode::None) return;
  CheckElements(elements, mode);
  if (elements.empty()) return;
  std::vector<float> current;
  current.reserve(elements.size());
  for (const engine::Transform* element : elements) current.push_back(element->position().*c);
  Apply(elements, Targets(current, mode), c);
}

Mode ModeOf(SkerrowAlignUtility::AlignHorizontal align) {
  using A = SkerrowAlignUtility::AlignHorizontal;
  switch (align) {
    case A::Left:
      return Mode::Min;
    case A::Center:
      return Mode::Center;
    case A::Right:
      return Mode::Max;
    case A::Average:
      return Mode::Average;
  }
  // Reached by a value outside the enumerators, such as a cast integer; Align then returns without
  // checking or moving anything.
  return Mode::None;
}

Mode ModeOf(SkerrowAlignUtility::AlignVertical align) {
  using A = SkerrowAlignUtility::AlignVertical;
  switch (align) {
    case A::Top:
      return Mode::Max;
    case A::Center:
      return Mode::Center;
    case A::Bottom:
      return Mode::Min;
    case A::Average:
      return Mode::Average;
  }
  return Mode::None;
}

}  // namespace

void SkerrowAlignUtility::SetHorizontalAlign(std::span<engine::Transform* const> elements,
                                             AlignHorizontal alignHorizontal) {
  Align(elements, ModeOf(alignHorizontal), &engine::Vector3::x);
}

void SkerrowAlignUtility::SetVerticalAlign(std::span<engine::Transform* const> elements,
                                           AlignVertical alignVertical) {
  Align(elements, ModeOf(alignVertical), &engine::Vector3::y);
}

}  // namespace util
