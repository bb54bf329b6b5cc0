#include <gtest/gtest.h>

#include "engine/render/RenderSystem.h"
#include "engine/render/UiDrawList.h"
#include "engine/scene/Destroy.h"
#include "tests/engine/render/RenderFixture.h"

namespace engine::testing {
namespace {

class RenderSystemTest : public RenderFixture {};

TEST_F(RenderSystemTest, NearerBoxCoversFartherWhicheverIsAddedFirst) {
  for (bool redFirst : {true, false}) {
    SCOPED_TRACE(redFirst ? "red added first" : "blue added first");
    Reset();
    // The red box sits nearer, shifted left; the blue one farther, shifted right: they overlap
    // in the middle of the screen.
    auto addRed = [&] { return &AddMesh("Red", PrimitiveType::Box, Color::red(), {-0.3f, 0, 3}); };
    auto addBlue = [&] {
      return &AddMesh("Blue", PrimitiveType::Box, Color::blue(), {0.3f, 0, 5});
    };
    if (redFirst) {
      addRed();
      addBlue();
    } else {
      addBlue();
      addRed();
    }
    const Texture& frame = Frame();
    Keep(frame, redFirst ? "render-red-first" : "render-blue-first");
    const Vector3 overlap = camera->WorldToScreenPoint({0.15f, 0.0f, 3.0f});
    EXPECT_EQ(Hue(At(frame, static_cast<int>(overlap.x), static_cast<int>(overlap.y))), 'r');
    const Vector3 blueOnly = camera->WorldToScreenPoint({0.75f, 0.0f, 5.0f});
    EXPECT_EQ(Hue(At(frame, static_cast<int>(blueOnly.x), static_cast<int>(blueOnly.y))), 'b');
    EXPECT_EQ(Hue(At(frame, 2, 2)), 'k');
  }
}

TEST_F(RenderSystemTest, FlatShadingLightsFacesByTheirTurnToTheLight) {
  MeshRenderer& box = AddMesh("Box", PrimitiveType::Box, Color::white(), {0, 0, 4});
  box.transform().SetEulerAngles({0, 45, 0});
  const Texture& frame = Frame();
  // Two faces meet at the box's middle; the default light falls from the left.
  const Color left = At(frame, kWidth / 2 - 6, kHeight / 2);
  const Color right = At(frame, kWidth / 2 + 6, kHeight / 2);
  EXPECT_GT(left.r, 0.3f);
  EXPECT_GT(right.r, 0.3f);
  EXPECT_GT(std::abs(left.r - right.r), 0.05f);
}

TEST_F(RenderSystemTest, DisabledOrDestroyedRenderersDrawNothing) {
  MeshRenderer& hidden = AddMesh("Hidden", PrimitiveType::Sphere, Color::red(), {0, 0, 3});
  MeshRenderer& gone = AddMesh("Gone", PrimitiveType::Cylinder, Color::green(), {0, 0, 4});
  hidden.SetEnabled(false);
  DestroyNow(gone.sceneObject());
  EXPECT_EQ(Hue(At(Frame(), kWidth / 2, kHeight / 2)), 'k');
  hidden.SetEnabled(true);
  EXPECT_EQ(Hue(At(Frame(), kWidth / 2, kHeight / 2)), 'r');
}

TEST_F(RenderSystemTest, EveryPrimitiveDrawsUnderTheCamera) {
  const struct {
    PrimitiveType type;
    Vector3 at;
  } cases[] = {{PrimitiveType::Box, {0, 0, 4}},
               {PrimitiveType::Sphere, {0, 0, 4}},
               {PrimitiveType::Cylinder, {0, 0, 6}},
               {PrimitiveType::Capsule, {0, 0, 6}},
               {PrimitiveType::Plane, {0, -1, 4}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    Reset();
    MeshRenderer& mesh = AddMesh("Shape", c.type, Color::green(), c.at);
    const Texture& frame = Frame();
    const Vector3 centre = camera->WorldToScreenPoint(mesh.transform().position());
    const int y = c.type == PrimitiveType::Plane ? static_cast<int>(centre.y) - 5
                                                 : static_cast<int>(centre.y);
    EXPECT_EQ(Hue(At(frame, static_cast<int>(centre.x), y)), 'g');
  }
}

TEST_F(RenderSystemTest, MeshCrossingTheNearPlaneIsClippedNotDropped) {
  MeshRenderer& plane = AddMesh("Floor", PrimitiveType::Plane, Color::green(), {0, -1, 0});
  plane.transform().SetLocalScale({10, 1, 10});
  const Texture& frame = Frame();
  EXPECT_EQ(Hue(At(frame, kWidth / 2, 10)), 'g');
}

TEST_F(RenderSystemTest, UiPassDrawsBatchesInsideTheirClip) {
  UiDrawList& list = render->uiDrawList();
  const Color yellow = Color::yellow();
  const UiVertex quad[4] = {{{20, 20}, yellow, {0, 0}},
                            {{140, 20}, yellow, {1, 0}},
                            {{140, 180}, yellow, {1, 1}},
                            {{20, 180}, yellow, {0, 1}}};
  list.SetState(nullptr, true, Rect(20, 20, 60, 160));
  list.AddQuad(quad);
  const Texture& frame = Frame();
  EXPECT_GT(At(frame, 50, 100).g, 0.9f);
  EXPECT_LT(At(frame, 100, 100).g, 0.1f);  // outside the clip
  EXPECT_LT(At(frame, 10, 100).g, 0.1f);   // outside the quad
}

TEST_F(RenderSystemTest, NothingIsDrawnWithoutAScreenOrACapture) {
  render->SetCaptureFrames(false);
  world->Step(1.0f / 60.0f);
  EXPECT_EQ(render->lastFrame(), nullptr);
}

}  // namespace
}  // namespace engine::testing
