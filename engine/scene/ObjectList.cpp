#include "engine/scene/ObjectList.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"

namespace engine {

ObjectList::ObjectList() = default;

ObjectList::~ObjectList() {
  Clear();
}

const std::vector<std::unique_ptr<SceneObject>>& ObjectList::items() const {
  Compact();
  return slots_;
}

SceneObject& ObjectList::Add(std::unique_ptr<SceneObject> object) {
  // Holes only go away on reads; a list that is only added to and taken from stays bounded.
  if (holes_ * 2 > slots_.size()) Compact();
  SceneObject& added = *object;
  added.slot_ = slots_.size();
  slots_.push_back(std::move(object));
  return added;
}

void ObjectList::Reserve(std::size_t count) {
  // Add closes the holes once they are half the list, so it never holds more than twice the
  // objects in it, plus the one being added.
  slots_.reserve(2 * (size() + count) + 1);
}

std::unique_ptr<SceneObject> ObjectList::Take(const SceneObject& object) {
  if (!Holds(object)) return nullptr;
  ++holes_;
  return std::move(slots_[object.slot_]);
}

std::size_t ObjectList::IndexOf(const SceneObject& object) const {
  Compact();
  return object.slot_;
}

void ObjectList::MoveTo(const SceneObject& object, std::size_t index) {
  Compact();
  const std::size_t current = object.slot_;
  const auto begin = slots_.begin();
  const auto at = [&](std::size_t i) { return begin + static_cast<std::ptrdiff_t>(i); };
  if (index < current) {
    std::rotate(at(index), at(current), at(current + 1));
    Renumber(index, current + 1);
  } else if (index > current) {
    std::rotate(at(current), at(current + 1), at(index + 1));
    Renumber(current, index + 1);
  }
}

std::vector<std::unique_ptr<SceneObject>> ObjectList::TakeAll() {
  Compact();
  std::vector<std::unique_ptr<SceneObject>> all = std::move(slots_);
  slots_.clear();
  return all;
}

void ObjectList::Clear() {
  std::vector<std::unique_ptr<SceneObject>> gone = std::move(slots_);
  slots_.clear();
  holes_ = 0;
}

bool ObjectList::Holds(const SceneObject& object) const {
  return object.slot_ < slots_.size() && slots_[object.slot_].get() == &object;
}

void ObjectList::Compact() const {
  if (holes_ == 0) return;
  const auto firstHole = std::find(slots_.begin(), slots_.end(), nullptr);
  const auto from = static_cast<std::size_t>(firstHole - slots_.begin());
  slots_.erase(std::remove(firstHole, slots_.end(), nullptr), slots_.end());
  holes_ = 0;
  Renumber(from, slots_.size());
}

void ObjectList::Renumber(std::size_t from, std::size_t to) const {
  for (std::size_t i = from; i < to; ++i) slots_[i]->slot_ = i;
}

}  // namespace engine
