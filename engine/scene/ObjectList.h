#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class SceneObject;

// The ordered objects one owner holds: a scene's roots or an object's children. Every object
// knows its slot, so taking one out is constant time: it leaves a hole that the list closes
// the next time it is read in order or indexed, so taking many out in one pass costs what
// each one has, not what the list holds.
class ObjectList {
 public:
  ObjectList();
  ~ObjectList();
  ObjectList(const ObjectList&) = delete;
  ObjectList& operator=(const ObjectList&) = delete;

  // In order, without holes.
  const std::vector<std::unique_ptr<SceneObject>>& items() const;
  std::size_t size() const { return slots_.size() - holes_; }
  bool empty() const { return size() == 0; }

  // Takes the object as the last one.
  SceneObject& Add(std::unique_ptr<SceneObject> object);
  // Room for `count` more objects than it holds, so adding them allocates nothing while objects
  // come and go (a hole takes room until the list closes it).
  void Reserve(std::size_t count);
  // nullptr when the object is not in this list.
  std::unique_ptr<SceneObject> Take(const SceneObject& object);
  // The object's place in order; the object is in this list.
  std::size_t IndexOf(const SceneObject& object) const;
  // Moves the object to `index` (below size()), shifting the ones in between by one.
  void MoveTo(const SceneObject& object, std::size_t index);
  // Empties the list, handing over everything it held, in order.
  std::vector<std::unique_ptr<SceneObject>> TakeAll();
  // Frees everything it held, in order, after emptying itself: whatever a freed object does
  // finds the list empty.
  void Clear();

 private:
  bool Holds(const SceneObject& object) const;
  void Compact() const;
  void Renumber(std::size_t from, std::size_t to) const;

  // Reads close the holes, so the storage is mutable behind the const readers.
  mutable std::vector<std::unique_ptr<SceneObject>> slots_;
  mutable std::size_t holes_ = 0;
};

}  // namespace engine
