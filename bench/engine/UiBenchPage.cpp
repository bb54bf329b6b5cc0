/*
 * Builds the nested layout that the UI benchmarks measure: a vertical group on the canvas root
 * holds rows, and each row's horizontal group holds up to ten items. The caller's `fill` runs on
 * an item only after it has been parented to its row.
 */
#include "bench/engine/UiBenchPage.h"

#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicHitTester.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace bench {

using namespace engine;

RectTransform& BuildUiPage(int count, const std::function<void(SceneObject&, int)>& fill) {
  SceneObject& root = SceneObject::Create("Canvas");
  root.AddComponent<RectTransform>();
  root.AddComponent<Canvas>();
  root.AddComponent<GraphicHitTester>();
  auto& column = root.AddComponent<VerticalLayoutGroup>();
  column.SetChildControlWidth(true);
  column.SetChildControlHeight(true);
  RectTransform* row = nullptr;
  for (int i = 0; i < count; ++i) {
    // Index 0 opens a row, so `row` is set before the first item needs it. A count of 25 gives
    // rows of 10, 10 and 5.
    if (i % 10 == 0) {
      SceneObject& rowObject = SceneObject::Create("Row");
      row = &rowObject.AddComponent<RectTransform>();
      row->SetParent(&root.transform(), false);
      auto& group = rowObject.AddComponent<HorizontalLayoutGroup>();
      group.SetChildControlWidth(true);
      group.SetChildControlHeight(true);
      group.SetSpacing(4);
    }
    SceneObject& item = SceneObject::Create("Item" + std::to_string(i));
    item.AddComponent<RectTransform>().SetParent(row, false);
    fill(item, i);
  }
  return dynamic_cast<RectTransform&>(root.transform());
}

}  // namespace bench
