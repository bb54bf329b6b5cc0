#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/content/ContentLoader.h"
#include "engine/core/World.h"
#include "engine/registry/RegisterEngineTypes.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/render/UiDrawList.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicHitTester.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDraw.h"
#include "engine/ui/UiElement.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The layered UI sample: a column laid out by a group, a faded panel, a popup layer that sorts
// above the rest and a cover that lets the pointer through.
class UiSampleTest : public ::testing::Test {
 protected:
  UiSampleTest() {
    RegisterEngineTypes(registry);
    const fs::path samples = fs::path(SWAPSPRINT_FIXTURES) / "../content/samples";
    ContentLoader loader(world, registry);
    const ContentReport report =
        loader.LoadFiles({samples / "UiLayers.json", samples / "UiLayersCoin.json",
                          samples / "UiLayersSprites.json"});
    EXPECT_TRUE(report.ok()) << report.ToString();
    world.scenes().LoadScene("Samples/UiLayers");
    world.Step(0.02f);
  }

  RectTransform& Rect(const char* path) {
    Transform* found = SceneObject::Find("Canvas")->transform().Find(path);
    EXPECT_NE(found, nullptr) << path;
    return dynamic_cast<RectTransform&>(*found);
  }

  TypeRegistry registry;
  World world;
};

TEST_F(UiSampleTest, ColumnIsLaidOutAndDrawnUnderThePopup) {
  // The canvas is 1080 x 1920 units at half scale; the column is inset by 40 on every side.
  const auto header = Rect("Column/Header").GetWorldCorners();
  EXPECT_NEAR(header[0].x, (40 + 20) * 0.5f, 1e-2f);
  EXPECT_NEAR(header[2].x, (1080 - 40 - 20) * 0.5f, 1e-2f);
  EXPECT_NEAR(header[1].y, (1920 - 40 - 20) * 0.5f, 1e-2f);
  const auto progress = Rect("Column/Progress").GetWorldCorners();
  EXPECT_NEAR(progress[1].y, (1920 - 60 - 200 - 10 - 120 - 10) * 0.5f, 1e-2f);

  UiDrawList list;
  CollectUiDrawList(world, {540, 960}, list);
  std::vector<Color> triangles;
  for (std::size_t i = 0; i < list.indices().size(); i += 3) {
    triangles.push_back(list.vertices()[list.indices()[i]].color);
  }
  ASSERT_GE(triangles.size(), 8u);
  EXPECT_EQ(triangles.front(), Color::black());  // the header's shadow, behind it
  EXPECT_EQ(triangles.back(), Color::yellow());  // the popup sorts last
  for (const Color& colour : triangles) EXPECT_NE(colour, Color::blue());
  // The text's batches are clipped to its box and one of them samples the coin's picture.
  int clipped = 0;
  for (const UiBatch& batch : list.batches()) clipped += batch.clipped ? 1 : 0;
  EXPECT_GE(clipped, 2);

  std::vector<UiHit> hits;
  GraphicHitTester::RaycastAll({270, 480}, hits);
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits.front().graphic->name(), "Popup");
  EXPECT_EQ(hits.front().sortingOrder, 10);
  GraphicHitTester::RaycastAll({270, 850}, hits);
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits.front().graphic->name(), "Header");

  const UiElement root(*SceneObject::Find("Canvas"));
  EXPECT_EQ(root.Find("", "counter").name(), "Coins");
}

}  // namespace
}  // namespace engine
