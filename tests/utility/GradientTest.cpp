/*
 * Puts a gradient on a graphic and reads back the vertex colours of the resulting mesh. Global
 * mode blends two colours along the positions of the whole triangle stream, while Local mode
 * colours the corners of a quad by their index; both multiply the result with the vertex's own
 * colour. Vertices that are not in the graphic's colour are left alone unless overwrite-all is on.
 * Tests change settings through the setters, which must cause a rebuild before the next read.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/core/World.h"
#include "engine/math/Color.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VertexHelper.h"
#include "utility/Gradient.h"

namespace {

using engine::Color;
using engine::UiMeshVertex;
using util::Gradient;
using util::GradientDir;
using util::GradientMode;

// The tolerance is one step of an 8-bit colour channel.
constexpr float kByte = 1.0f / 255.0f;
const Color kRed{1, 0, 0, 1};
const Color kBlue{0, 0, 1, 1};

// A graphic that draws the vertices and triangles it is given.
class StreamGraphic : public engine::Graphic {
 public:
  std::vector<UiMeshVertex> vertices;
  std::vector<int> triangles;

 protected:
  void PopulateMesh(engine::VertexHelper& vh, const engine::Rect& rect) override {
    // With no vertices of its own it falls back to the base class quad, whose vertices run lower
    // left, upper left, upper right, lower right.
    if (vertices.empty()) return Graphic::PopulateMesh(vh, rect);
    for (const UiMeshVertex& vertex : vertices) vh.AddVert(vertex);
    // The bound i + 2 skips an incomplete triangle at the end and also copes with an empty list.
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3)
      vh.AddTriangle(triangles[i], triangles[i + 1], triangles[i + 2]);
  }
};

void ExpectColor(Color actual, Color expected, const char* what = "") {
  EXPECT_NEAR(actual.r, expected.r, kByte) << what;
  EXPECT_NEAR(actual.g, expected.g, kByte) << what;
  EXPECT_NEAR(actual.b, expected.b, kByte) << what;
  EXPECT_NEAR(actual.a, expected.a, kByte) << what;
}

class GradientTest : public ::testing::Test {
 protected:
  GradientTest()
      : graphic(engine::SceneObject::Create("Button").AddComponent<StreamGraphic>()),
        gradient(graphic.sceneObject().AddComponent<Gradient>()) {
    graphic.rectTransform().SetSizeDelta({20, 10});
    gradient.SetVertex1(kRed);
    gradient.SetVertex2(kBlue);
  }

  Color VertexColor(int index) { return graphic.mesh().GetVertex(index).color; }

  // Members are initialised in this order: the world must exist before the scene objects are
  // created, and the graphic before the gradient that is added to its object. On teardown the
  // world goes last.
  engine::World world;
  StreamGraphic& graphic;
  Gradient& gradient;
};

TEST_F(GradientTest, GlobalVerticalInterpolatesFromTheStreamsLastToItsFirstVertex) {
  const Color white = Color::white();
  graphic.vertices = {{{0, 10, 0}, white, {}},
                      {{3, 5, 0}, white, {}},
                      {{6, 0, 0}, white, {}},
                      {{9, 20, 0}, white, {}},
                      {{9, -4, 0}, white, {}}};
  // The stream starts at vertex 0 (y = 10) and ends at vertex 2 (y = 0), whatever the vertex
  // order. So y = 5 is halfway, while 20 and -4 fall outside that range and are clamped to the end
  // colours.
  graphic.triangles = {0, 1, 4, 3, 1, 2};
  // The lists are plain fields, so filling them does not tell the graphic to rebuild.
  graphic.SetVerticesDirty();

  ExpectColor(VertexColor(0), kRed, "the stream's first vertex");
  ExpectColor(VertexColor(1), {0.5f, 0, 0.5f, 1}, "halfway");
  ExpectColor(VertexColor(2), kBlue, "the stream's last vertex");
  ExpectColor(VertexColor(3), kRed, "above the first: clamped");
  ExpectColor(VertexColor(4), kBlue, "below the last: clamped");
}

TEST_F(GradientTest, GlobalHorizontalUsesXAndMultipliesTheVertexColour) {
  const Color grey{0.5f, 0.5f, 0.5f, 1};
  graphic.SetColor(grey);
  graphic.vertices = {{{4, 0, 0}, grey, {}}, {{1, 7, 0}, grey, {}}, {{0, 3, 0}, grey, {}}};
  graphic.triangles = {0, 1, 2};
  gradient.SetGradientDir(GradientDir::Horizontal);

  ExpectColor(VertexColor(0), {0.5f, 0, 0, 1});
  // The range runs from x = 4 (red) to x = 0 (blue). At x = 1 that gives a quarter red and three
  // quarters blue, and the grey halves both to 0.125 and 0.375.
  ExpectColor(VertexColor(1), {0.125f, 0, 0.375f, 1});
  ExpectColor(VertexColor(2), {0, 0, 0.5f, 1});
}

TEST_F(GradientTest, GlobalSingleQuadSpansTheRectangleTopToBottom) {
  // For a lone quad the top edge takes Vertex1 and the bottom edge Vertex2.
  ExpectColor(VertexColor(0), kBlue, "lower left");
  ExpectColor(VertexColor(1), kRed, "upper left");
  ExpectColor(VertexColor(2), kRed, "upper right");
  ExpectColor(VertexColor(3), kBlue, "lower right");
}

TEST_F(GradientTest, GlobalDiagonalSwitchesToVerticalOnTheFirstRebuild) {
  gradient.SetGradientDir(GradientDir::DiagonalLeftToRight);
  EXPECT_EQ(gradient.GradientDir(), GradientDir::DiagonalLeftToRight);
  // Reading the mesh triggers the rebuild, and only that replaces the stored direction; the setter
  // kept the diagonal.
  ExpectColor(VertexColor(1), kRed);
  EXPECT_EQ(gradient.GradientDir(), GradientDir::Vertical);
}

TEST_F(GradientTest, LocalModeColoursEachQuadCornerByDirection) {
  const Color mix{0.5f, 0, 0.5f, 1};
  struct Case {
    GradientDir dir;
    Color corners[4];
  };
  // Corners are listed by vertex index. The diagonals give the full colours to two opposite
  // corners and an even mix to the other two.
  const Case cases[] = {
      {GradientDir::Vertical, {kRed, kRed, kBlue, kBlue}},
      {GradientDir::Horizontal, {kRed, kBlue, kBlue, kRed}},
      {GradientDir::DiagonalLeftToRight, {kRed, mix, kBlue, mix}},
      {GradientDir::DiagonalRightToLeft, {mix, kRed, mix, kBlue}},
  };
  gradient.SetGradientMode(GradientMode::Local);
  for (const Case& c : cases) {
    gradient.SetGradientDir(c.dir);
    for (int q = 0; q < 4; ++q) ExpectColor(VertexColor(q), c.corners[q]);
  }
  // 9 matches no enumerator, so the quad keeps its own white.
  gradient.SetGradientDir(static_cast<GradientDir>(9));
  for (int q = 0; q < 4; ++q) ExpectColor(VertexColor(q), Color::white(), "unknown direction");
}

TEST_F(GradientTest, NearlyTheGraphicsColourCountsInLocalModeOnly) {
  const Color grey{0.5f, 0.5f, 0.5f, 1};
  // Red is off by 0.002: not equal to the graphic's grey, but within the tolerance of
  // CompareCarefully.
  const Color nearGrey{0.502f, 0.5f, 0.5f, 1};
  graphic.SetColor(grey);
  graphic.vertices = {
      {{0, 0, 0}, nearGrey, {}}, {{0, 10, 0}, nearGrey, {}}, {{10, 10, 0}, nearGrey, {}}};
  graphic.triangles = {0, 1, 2};

  gradient.SetGradientMode(GradientMode::Local);
  ExpectColor(VertexColor(0), {0.502f, 0, 0, 1}, "local: recoloured");
  gradient.SetGradientMode(GradientMode::Global);
  ExpectColor(VertexColor(0), nearGrey, "global: kept");
  gradient.SetOverwriteAllColor(true);
  ExpectColor(VertexColor(0), {0.502f, 0, 0, 1}, "global, overwrite all: recoloured");
}

TEST_F(GradientTest, OtherColouredVerticesKeepTheirColourUnlessOverwriteAll) {
  graphic.SetColor(kBlue);  // no vertex is in the graphic's colour
  graphic.vertices = {{{0, 0, 0}, kRed, {}},
                      {{0, 10, 0}, Color::white(), {}},
                      {{10, 10, 0}, kRed, {}},
                      {{10, 0, 0}, kRed, {}}};
  graphic.triangles = {0, 1, 2, 2, 3, 0};
  // In the default vertical direction corners 0 and 1 get Vertex1 and corner 2 gets Vertex2.
  // Multiplying red by blue leaves no colour channel, only the alpha of 1.
  gradient.SetGradientMode(GradientMode::Local);
  ExpectColor(VertexColor(0), kRed);
  gradient.SetOverwriteAllColor(true);
  ExpectColor(VertexColor(0), kRed, "red times red");
  ExpectColor(VertexColor(1), kRed, "white times red");
  ExpectColor(VertexColor(2), Color::black(), "red times blue");
}

TEST_F(GradientTest, ChangesRebuildTheKeptMesh) {
  ExpectColor(VertexColor(1), kRed);
  gradient.SetVertex1(Color::green());
  ExpectColor(VertexColor(1), Color::green(), "Vertex1");
  gradient.SetVertex2(Color::yellow());
  ExpectColor(VertexColor(0), Color::yellow(), "Vertex2");
  gradient.SetGradientMode(GradientMode::Local);
  // In Global mode vertex 2 is on the top edge and would be green, so yellow proves that the
  // switch of mode reached the mesh.
  ExpectColor(VertexColor(2), Color::yellow(), "GradientMode");

  gradient.SetEnabled(false);
  ExpectColor(VertexColor(1), Color::white(), "disabled");
}

TEST_F(GradientTest, ContentColoursOutsideTheUnitRangeGiveSoundVertexColours) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // NaN and -1 become 0, while 2 and infinity become 1.
  gradient.SetVertex1({nan, 2, -1, std::numeric_limits<float>::infinity()});
  ExpectColor(VertexColor(1), {0, 1, 0, 1});
}

TEST(GradientCompare, CompareCarefullyAllowsLessThanThreeThousandths) {
  // The first pair differs by 0.0029 in two channels and passes. The second differs by 0.004 in
  // alpha alone and fails, so alpha counts too.
  EXPECT_TRUE(Gradient::CompareCarefully({0.5f, 0.5f, 0.5f, 1}, {0.5029f, 0.4971f, 0.5f, 1}));
  EXPECT_FALSE(Gradient::CompareCarefully({0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 0.996f}));
}

}  // namespace
