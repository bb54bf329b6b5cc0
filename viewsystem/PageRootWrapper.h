#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicHitTester.h"
#include "engine/ui/RectTransform.h"
#include "viewsystem/SafePadding.h"

namespace vs {

struct ViewPage;

// Class-wide helpers of the view system, spread over the headers of their concepts.
namespace ViewSystemUtilitys {

// A page root: a full-screen rect with its own drawing layer, hit tester and safe padding.
struct PageRootWrapper {
  engine::Ref<engine::RectTransform> rectTransform;
  engine::Ref<engine::Canvas> canvas;
  engine::Ref<engine::GraphicHitTester> raycaster;
  engine::Ref<SafePadding> safePadding;

  // False once its objects are gone (another World, or destroyed).
  explicit operator bool() const { return rectTransform && canvas && safePadding; }
};

// Roots made so far, by name.
std::unordered_map<std::string, PageRootWrapper>& runtimeRectCache();

// The root named `name`: the cached one, re-sorted to `sortingOrder`, or a new one flush with
// `canvasRoot` and overriding the sort order with `sortingOrder`.
PageRootWrapper CreatePageTransform(const std::string& name, engine::Transform& canvasRoot,
                                    int sortingOrder);

// "Page_FullPage" for full pages, "Page_" + name for overlays.
std::string GetPageRootName(const ViewPage& viewPage);

}  // namespace ViewSystemUtilitys

}  // namespace vs
