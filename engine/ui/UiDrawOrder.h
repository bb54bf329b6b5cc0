#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Canvas;
class SceneManager;
class UiSystem;

// The sort groups of a World's drawing layers in draw order: root layers and nested layers
// that override sorting, by sorting order, then hierarchy order (scene load order, then
// depth-first), so that of two equal orders the later in the hierarchy draws on top. Storage
// is reused from build to build.
class UiDrawOrder {
 public:
  // Room for `groups` sort groups of up to `depth` levels below their scene, so that builds
  // over no more allocate nothing; the room grows by doubling.
  void Reserve(std::size_t groups, std::size_t depth);
  void Build(const UiSystem& system, const SceneManager& scenes);
  const std::vector<Canvas*>& groups() const { return groups_; }

 private:
  struct Entry {
    Canvas* canvas;
    int order;
    std::size_t keyStart;
    std::size_t keyLength;
    std::size_t index;  // the place in the list of enabled layers
  };

  bool Before(const Entry& a, const Entry& b) const;
  void AppendKey(const Canvas& canvas, const SceneManager& scenes);

  std::vector<Entry> entries_;
  std::vector<int> keys_;
  std::vector<Canvas*> groups_;
};

}  // namespace engine
