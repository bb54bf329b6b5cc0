/*
 * Finds or builds the root object under which a page is placed, keeping one per name in a
 * process-wide cache. A cached root whose objects still exist is only re-sorted; otherwise a new
 * one is built and stored.
 */
#include "viewsystem/PageRootWrapper.h"

#include "engine/scene/SceneObject.h"
#include "viewsystem/ViewPage.h"

namespace vs::ViewSystemUtilitys {

std::unordered_map<std::string, PageRootWrapper>& runtimeRectCache() {
  static std::unordered_map<std::string, PageRootWrapper> cache;
  return cache;
}

PageRootWrapper CreatePageTransform(const std::string& name, engine::Transform& canvasRoot,
                                    int sortingOrder) {
  auto& cache = runtimeRectCache();
  if (auto cached = cache.find(name); cached != cache.end()) {
    // A root whose objects are gone is made again.
    if (cached->second) {
      // A cached root keeps its parent and rect: canvasRoot is not read on this path.
      cached->second.canvas->SetOverrideSorting(true);
      cached->second.canvas->SetSortingOrder(sortingOrder);
      return cached->second;
    }
    // The dead entry has to go first, as emplace below leaves an existing key untouched.
    cache.erase(cached);
  }
  engine::SceneObject& object = engine::SceneObject::Create(name);
  auto& rect = object.AddComponent<engine::RectTransform>();
  rect.SetParent(&canvasRoot, false);
  rect.SetLocalScale(engine::Vector3::one());
  rect.SetInsetAndSizeFromParentEdge(engine::RectEdge::Bottom, 0.0f, 0.0f);
  rect.SetInsetAndSizeFromParentEdge(engine::RectEdge::Top, 0.0f, 0.0f);
  rect.SetInsetAndSizeFromParentEdge(engine::RectEdge::Left, 0.0f, 0.0f);
  rect.SetInsetAndSizeFromParentEdge(engine::RectEdge::Right, 0.0f, 0.0f);
  // Anchors from 0 to 1 on both axes tie the root to the whole parent, so it follows changes of
  // the parent's size.
  rect.SetAnchorMin({0.0f, 0.0f});
  rect.SetAnchorMax({1.0f, 1.0f});

  auto& canvas = object.AddComponent<engine::Canvas>();
  canvas.SetOverrideSorting(true);
  canvas.SetSortingOrder(sortingOrder);
  PageRootWrapper wrapper;
  wrapper.rectTransform = &rect;
  wrapper.canvas = &canvas;
  wrapper.safePadding = &object.AddComponent<SafePadding>();
  wrapper.raycaster = &object.AddComponent<engine::GraphicHitTester>();
  // The cache and the caller get separate wrappers that refer to the same objects.
  cache.emplace(name, wrapper);
  return wrapper;
}

std::string GetPageRootName(const ViewPage& viewPage) {
  return viewPage.PageRootName();
}

}  // namespace vs::ViewSystemUtilitys
