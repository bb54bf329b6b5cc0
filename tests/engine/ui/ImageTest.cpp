/*
 * Measures the mesh an image builds instead of its pixels: bounds and triangle area show how much
 * of the rectangle a fill leaves, and a vertex shows the texture coordinates. The mesh is read
 * again after each change of options, so an expectation reflects the setters called before it.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "engine/core/Errors.h"
#include "engine/core/World.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/VertexHelper.h"
#include "tests/engine/ui/UiTestObjects.h"

namespace engine {
namespace {

using test::MakeRect;

// The limits start inverted so that the first vertex replaces them; a mesh without vertices would
// give a rectangle of negative size. Vertices count even if no triangle uses them.
Rect MeshBounds(const VertexHelper& mesh) {
  Vector2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
  for (const UiMeshVertex& v : mesh.vertices()) {
    lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y)};
    hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y)};
  }
  return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

// The area the mesh's triangles cover.
float MeshArea(const VertexHelper& mesh) {
  float area = 0.0f;
  const auto& v = mesh.vertices();
  const auto& i = mesh.indices();
  for (std::size_t t = 0; t + 2 < i.size(); t += 3) {
    const Vector3 a = v[i[t]].position, b = v[i[t + 1]].position, c = v[i[t + 2]].position;
    // Half the cross product of two edges is the triangle's area. The absolute value makes the
    // winding irrelevant, and overlapping triangles count twice.
    area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
  }
  return area;
}

class ImageTest : public ::testing::Test {
 protected:
  Image& MakeImage(Vector2 size) {
    RectTransform& rect = MakeRect("Image");
    rect.SetSizeDelta(size);
    return rect.sceneObject().AddComponent<Image>();
  }

  World world;
};

// The 100 x 100 image spans -50 to 50 with y up, and bounds are x, y, width, height. Filling 30%
// from the right leaves a strip 30 wide from 50 - 30 = 20. Radial fills turn clockwise from their
// origin: half from the bottom covers the left side, a quarter from the top the upper right
// square.
TEST_F(ImageTest, FillAmountCutsThePictureFromItsOrigin) {
  struct Case {
    const char* name;
    FillMethod method;
    FillOrigin origin;
    float amount;
    Rect bounds;
    float area;
  } const cases[] = {
      {"left 30%", FillMethod::Horizontal, FillOrigin::Left, 0.3f, {-50, -50, 30, 100}, 3000},
      {"right 30%", FillMethod::Horizontal, FillOrigin::Right, 0.3f, {20, -50, 30, 100}, 3000},
      {"bottom quarter",
       FillMethod::Vertical,
       FillOrigin::Bottom,
       0.25f,
       {-50, -50, 100, 25},
       2500},
      {"top quarter", FillMethod::Vertical, FillOrigin::Top, 0.25f, {-50, 25, 100, 25}, 2500},
      {"radial half from the bottom",
       FillMethod::Radial360,
       FillOrigin::Bottom,
       0.5f,
       {-50, -50, 50, 100},
       5000},
      {"radial quarter from the top",
       FillMethod::Radial360,
       FillOrigin::Top,
       0.25f,
       {0, 0, 50, 50},
       2500},
      {"radial full", FillMethod::Radial360, FillOrigin::Bottom, 1.0f, {-50, -50, 100, 100}, 10000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Image& image = MakeImage({100, 100});
    image.SetType(ImageType::Filled);
    image.SetFillMethod(c.method);
    image.SetFillOrigin(c.origin);
    image.SetFillAmount(c.amount);
    const VertexHelper& mesh = image.mesh();
    const Rect bounds = MeshBounds(mesh);
    EXPECT_NEAR(bounds.xMin(), c.bounds.xMin(), 1e-3f);
    EXPECT_NEAR(bounds.yMin(), c.bounds.yMin(), 1e-3f);
    EXPECT_NEAR(bounds.width, c.bounds.width, 1e-3f);
    EXPECT_NEAR(bounds.height, c.bounds.height, 1e-3f);
    EXPECT_NEAR(MeshArea(mesh), c.area, 0.5f);
  }
}

// An amount of 0 leaves no triangles, 7 is clamped to 1 and fills the whole 100 x 100 = 10000, and
// NaN throws instead of being clamped.
TEST_F(ImageTest, FillAmountAtTheBoundaries) {
  Image& image = MakeImage({100, 100});
  image.SetType(ImageType::Filled);
  image.SetFillAmount(0.0f);
  EXPECT_EQ(image.mesh().currentIndexCount(), 0);
  image.SetFillAmount(7.0f);
  EXPECT_FLOAT_EQ(image.fillAmount(), 1.0f);
  EXPECT_NEAR(MeshArea(image.mesh()), 10000, 0.5f);
  EXPECT_THROW(image.SetFillAmount(std::numeric_limits<float>::quiet_NaN()), ArgumentError);
}

TEST_F(ImageTest, PreserveAspectAndNativeSizeFollowThePicture) {
  auto texture = std::make_shared<Texture>(64, 32);
  auto sprite = MakeObject<Sprite>(texture, Rect(0, 0, 40, 20));
  Image& image = MakeImage({100, 100});
  image.SetSprite(sprite.get());
  image.SetPreserveAspect(true);
  // The 40 x 20 picture is twice as wide as high, so the full width of 100 is used, the height
  // becomes 50 and the picture is centred from -25 to 25.
  const Rect bounds = MeshBounds(image.mesh());
  EXPECT_NEAR(bounds.width, 100, 1e-3f);
  EXPECT_NEAR(bounds.height, 50, 1e-3f);
  EXPECT_NEAR(bounds.yMin(), -25, 1e-3f);
  EXPECT_NEAR(image.mesh().vertices()[2].uv.x, 40.0f / 64.0f, 1e-5f);
  EXPECT_EQ(image.mainTexture(), texture.get());

  image.SetNativeSize();
  test::ExpectNear(image.rectTransform().sizeDelta(), {40, 20});
  EXPECT_FLOAT_EQ(image.GetLayoutSizes(RectAxis::Vertical).preferred, 20);
}

}  // namespace
}  // namespace engine
