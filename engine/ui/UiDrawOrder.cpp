#include "engine/ui/UiDrawOrder.h"

#include <algorithm>

#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

template <class T>
void Room(std::vector<T>& list, std::size_t size) {
  if (size > list.capacity()) list.reserve(std::max(size, list.capacity() * 2));
}

}  // namespace

void UiDrawOrder::Reserve(std::size_t groups, std::size_t depth) {
  Room(entries_, groups);
  Room(groups_, groups);
  // A key is the scene's place, then the sibling index of each level.
  Room(keys_, groups * (depth + 1));
}

void UiDrawOrder::Build(const UiSystem& system, const SceneManager& scenes) {
  entries_.clear();
  keys_.clear();
  groups_.clear();
  for (const Ref<Canvas>& ref : system.canvases()) {
    Canvas* canvas = ref.get();
    if (canvas == nullptr || !canvas->isActiveAndEnabled() || !canvas->isSortGroup()) continue;
    const std::size_t start = keys_.size();
    AppendKey(*canvas, scenes);
    entries_.push_back(
        {canvas, canvas->sortingOrder(), start, keys_.size() - start, entries_.size()});
  }
  // A full order (ties keep the enabling order), so the sort needs no buffer of its own:
  // the stable sort takes one from the heap on every build, that is twice a frame or more.
  std::sort(entries_.begin(), entries_.end(),
            [this](const Entry& a, const Entry& b) { return Before(a, b); });
  for (const Entry& entry : entries_) groups_.push_back(entry.canvas);
}

bool UiDrawOrder::Before(const Entry& a, const Entry& b) const {
  if (a.order != b.order) return a.order < b.order;
  const auto aKey = keys_.begin() + static_cast<std::ptrdiff_t>(a.keyStart);
  const auto bKey = keys_.begin() + static_cast<std::ptrdiff_t>(b.keyStart);
  const auto aEnd = aKey + static_cast<std::ptrdiff_t>(a.keyLength);
  const auto bEnd = bKey + static_cast<std::ptrdiff_t>(b.keyLength);
  if (std::lexicographical_compare(aKey, aEnd, bKey, bEnd)) return true;
  if (std::lexicographical_compare(bKey, bEnd, aKey, aEnd)) return false;
  return a.index < b.index;
}

void UiDrawOrder::AppendKey(const Canvas& canvas, const SceneManager& scenes) {
  const SceneObject& object = canvas.sceneObject();
  int sceneIndex = 0;
  for (std::size_t i = 0; i < scenes.sceneCount(); ++i) {
    if (&scenes.GetSceneAt(i) == object.scene()) sceneIndex = static_cast<int>(i);
  }
  const std::size_t start = keys_.size();
  for (const SceneObject* at = &object; at != nullptr; at = at->parentObject()) {
    keys_.push_back(at->transform().GetSiblingIndex());
  }
  keys_.push_back(sceneIndex);
  std::reverse(keys_.begin() + static_cast<std::ptrdiff_t>(start), keys_.end());
}

}  // namespace engine
