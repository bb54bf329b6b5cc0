/*
 * Renders small scenes offscreen at 160 by 200 pixels and judges them by the hue or brightness of
 * a few pixels. A test fills the world or the UI draw list, calls Frame() to step the world once
 * and get the picture, then reads points that are fixed or projected by the camera; y counts from
 * the bottom. The UI list keeps its quads from frame to frame, and loops over cases start with
 * Reset() or Clear() so that one case does not show in the next. The last tests turn capture off
 * and check when a frame is drawn and whether it can be read back.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "engine/core/Errors.h"
#include "engine/core/Object.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/UiDrawList.h"
#include "engine/scene/Destroy.h"
#include "tests/engine/render/RenderFixture.h"

namespace engine::testing {
namespace {

class RenderSystemTest : public RenderFixture {};

TEST_F(RenderSystemTest, NearerBoxCoversFartherWhicheverIsAddedFirst) {
  // Runs both orders, because if the order of adding decided, one of the two runs would show blue
  // in the overlap.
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
    // x 0.15 lies between the two centres at -0.3 and 0.3, where both boxes cover the screen. The
    // second probe, x 0.75 at the blue box's depth, is out of the red one's reach, and pixel (2,
    // 2) shows the black background.
    const Vector3 overlap = camera->WorldToScreenPoint({0.15f, 0.0f, 3.0f});
    EXPECT_EQ(Hue(At(frame, static_cast<int>(overlap.x), static_cast<int>(overlap.y))), 'r');
    const Vector3 blueOnly = camera->WorldToScreenPoint({0.75f, 0.0f, 5.0f});
    EXPECT_EQ(Hue(At(frame, static_cast<int>(blueOnly.x), static_cast<int>(blueOnly.y))), 'b');
    EXPECT_EQ(Hue(At(frame, 2, 2)), 'k');
  }
}

TEST_F(RenderSystemTest, FlatShadingLightsFacesByTheirTurnToTheLight) {
  MeshRenderer& box = AddMesh("Box", PrimitiveType::Box, Color::white(), {0, 0, 4});
  // Turning the box by 45 degrees brings an upright edge to the middle, with a face on either side
  // at a different angle to the light.
  box.transform().SetEulerAngles({0, 45, 0});
  const Texture& frame = Frame();
  // Two faces meet at the box's middle; the default light falls from the left.
  const Color left = At(frame, kWidth / 2 - 6, kHeight / 2);
  const Color right = At(frame, kWidth / 2 + 6, kHeight / 2);
  // Both samples must be well above the black background first; otherwise a missed face would pass
  // as a difference in shade.
  EXPECT_GT(left.r, 0.3f);
  EXPECT_GT(right.r, 0.3f);
  EXPECT_GT(std::abs(left.r - right.r), 0.05f);
}

TEST_F(RenderSystemTest, DisabledOrDestroyedRenderersDrawNothing) {
  MeshRenderer& hidden = AddMesh("Hidden", PrimitiveType::Sphere, Color::red(), {0, 0, 3});
  MeshRenderer& gone = AddMesh("Gone", PrimitiveType::Cylinder, Color::green(), {0, 0, 4});
  hidden.SetEnabled(false);
  // Destroys the whole object, so gone must not be used after this line.
  DestroyNow(gone.sceneObject());
  EXPECT_EQ(Hue(At(Frame(), kWidth / 2, kHeight / 2)), 'k');
  // Red at the same pixel shows that the sphere was in view all along and that disabling it made
  // the first frame dark.
  hidden.SetEnabled(true);
  EXPECT_EQ(Hue(At(Frame(), kWidth / 2, kHeight / 2)), 'r');
}

TEST_F(RenderSystemTest, EveryPrimitiveDrawsUnderTheCamera) {
  // The plane sits at y -1 because a flat plane level with the camera would be seen edge-on.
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
    // For the plane the probe moves five pixels down the screen, to a part of the surface nearer
    // the camera.
    const int y = c.type == PrimitiveType::Plane ? static_cast<int>(centre.y) - 5
                                                 : static_cast<int>(centre.y);
    EXPECT_EQ(Hue(At(frame, static_cast<int>(centre.x), y)), 'g');
  }
}

TEST_F(RenderSystemTest, SpritesStandInTheirPlaneOrTurnToTheCamera) {
  // A one-unit green square turned nearly edge-on to the camera: upright it is a thin strip,
  // facing the camera it is whole.
  const struct {
    bool faceCamera;
    char seen;  // a quarter unit right of its centre
  } cases[] = {{false, 'k'}, {true, 'g'}};
  // Turned by 80 degrees, the square's half width across the view is 0.5 times cos 80, about 0.09,
  // so a point 0.25 to the right misses it. Facing the camera, the half width is 0.5 and the same
  // point is covered.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.faceCamera ? "facing the camera" : "upright");
    Reset();
    auto picture = MakeObject<Sprite>();
    picture->SetColor(Color::green());
    SceneObject& object = SceneObject::Create("Sprite");
    object.transform().SetPosition({0, 0, 3});
    object.transform().SetEulerAngles({0, 80, 0});
    SpriteRenderer& sprite = object.AddComponent<SpriteRenderer>();
    // The renderer gets a reference while picture keeps ownership, so picture must live until the
    // frame below is drawn.
    sprite.SetSprite(Ref<Sprite>(picture.get()));
    // As many pixels per unit as the picture is wide makes the sprite one unit across.
    sprite.SetPixelsPerUnit(static_cast<float>(picture->pixelSize().x));
    sprite.SetFaceCamera(c.faceCamera);
    const Vector3 beside = camera->WorldToScreenPoint({0.25f, 0.0f, 3.0f});
    EXPECT_EQ(Hue(At(Frame(), static_cast<int>(beside.x), static_cast<int>(beside.y))), c.seen);
  }
}

TEST_F(RenderSystemTest, MeshCrossingTheNearPlaneIsClippedNotDropped) {
  MeshRenderer& plane = AddMesh("Floor", PrimitiveType::Plane, Color::green(), {0, -1, 0});
  // Stretched tenfold, the floor runs from behind the camera to in front of it, so its triangles
  // cross the near plane.
  plane.transform().SetLocalScale({10, 1, 10});
  const Texture& frame = Frame();
  // Row 10 is near the bottom of the screen, where the view meets the floor close to the camera.
  // That part would go missing if a triangle were dropped for having a corner behind the near
  // plane.
  EXPECT_EQ(Hue(At(frame, kWidth / 2, 10)), 'g');
}

TEST_F(RenderSystemTest, UiPassDrawsBatchesInsideTheirClip) {
  // An upright rectangle takes SDL's copy path, a turned one the triangle path: both clip.
  const Color yellow = Color::yellow();
  const struct {
    const char* name;
    UiVertex corners[4];
  } cases[] = {{"upright",
                {{{20, 20}, yellow, {0, 0}},
                 {{140, 20}, yellow, {1, 0}},
                 {{140, 180}, yellow, {1, 1}},
                 {{20, 180}, yellow, {0, 1}}}},
               {"turned",
                {{{80, 0}, yellow, {0, 0}},
                 {{160, 100}, yellow, {1, 0}},
                 {{80, 200}, yellow, {1, 1}},
                 {{0, 100}, yellow, {0, 1}}}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    UiDrawList& list = render->uiDrawList();
    // Without this the upright quad would still be in the list when the turned one is drawn.
    list.Clear();
    // The clip covers x from 20 to 80 and y from 20 to 180. Pixel 60 is inside it, while 100 is
    // inside both quads but past the clip. At y 100 the turned quad reaches from 0 to 160, so
    // there the clip alone keeps pixel 10 dark.
    list.SetState(nullptr, true, Rect(20, 20, 60, 160));
    list.AddQuad(c.corners);
    const Texture& frame = Frame();
    EXPECT_GT(At(frame, 60, 100).g, 0.9f);
    EXPECT_LT(At(frame, 100, 100).g, 0.1f);  // outside the clip
    EXPECT_LT(At(frame, 10, 100).g, 0.1f);   // outside the clip and the quad
  }
}

TEST_F(RenderSystemTest, UiQuadsTakeTheirColourTimesTheTexture) {
  auto texture = std::make_shared<Texture>(2, 1);
  // The left pixel is opaque white and the right one white with zero alpha, so one quad tests both
  // the tint and the transparency.
  texture->SetPixel(0, 0, Color::white());
  texture->SetPixel(1, 0, {1, 1, 1, 0});
  // Point filtering keeps a hard edge between the two pixels instead of blending them across the
  // quad.
  texture->SetFilterMode(FilterMode::Point);
  texture->Apply();
  const Color tint{0, 1, 1, 1};
  const UiVertex corners[4] = {{{0, 0}, tint, {0, 0}},
                               {{160, 0}, tint, {1, 0}},
                               {{160, 200}, tint, {1, 1}},
                               {{0, 200}, tint, {0, 1}}};
  // The list gets a bare pointer, so texture must stay alive until Frame() has drawn. With false
  // there is no clipping, and the empty rectangle has no effect.
  render->uiDrawList().SetState(texture.get(), false, {});
  render->uiDrawList().AddQuad(corners);
  const Texture& frame = Frame();
  // White times the tint (0, 1, 1, 1) gives no red and full green. Pixel 40 falls in the left half
  // of the quad, which ends at 80.
  EXPECT_GT(At(frame, 40, 100).g, 0.9f);
  EXPECT_LT(At(frame, 40, 100).r, 0.1f);
  EXPECT_LT(At(frame, 120, 100).g, 0.1f);  // the clear half shows the background
}

TEST_F(RenderSystemTest, TextureChangesReachTheScreenAfterApplyOnly) {
  // Glyph atlas pages grow this way: pixels set and applied on a texture already drawn.
  auto texture = std::make_shared<Texture>(1, 1);
  texture->SetPixel(0, 0, Color::red());
  texture->Apply();
  const Color white = Color::white();
  const UiVertex corners[4] = {{{0, 0}, white, {0, 0}},
                               {{160, 0}, white, {1, 0}},
                               {{160, 200}, white, {1, 1}},
                               {{0, 200}, white, {0, 1}}};
  render->uiDrawList().SetState(texture.get(), false, {});
  render->uiDrawList().AddQuad(corners);
  EXPECT_EQ(Hue(At(Frame(), 80, 100)), 'r');
  // Changes the texture's own pixels; the screen stays red until Apply() is called.
  texture->SetPixel(0, 0, Color::green());
  EXPECT_EQ(Hue(At(Frame(), 80, 100)), 'r');  // not applied yet
  texture->Apply();
  EXPECT_EQ(Hue(At(Frame(), 80, 100)), 'g');
  // Both pixels are set again after the resize, so the whole quad is blue wherever it is sampled.
  texture->Resize(2, 1);  // a new size is a new upload
  texture->SetPixel(0, 0, Color::blue());
  texture->SetPixel(1, 0, Color::blue());
  texture->Apply();
  EXPECT_EQ(Hue(At(Frame(), 80, 100)), 'b');
}

TEST_F(RenderSystemTest, UiTextureCoordinatesPastTheEdgeRepeatOrClamp) {
  // A red | green texture (halves of 4 pixels) over a quad whose coordinates run 0..2 across.
  const struct {
    TextureWrapMode mode;
    const char* seen;  // hue at four points across the quad
  } cases[] = {{TextureWrapMode::Repeat, "rgrg"}, {TextureWrapMode::Clamp, "rrgg"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seen);
    auto texture = std::make_shared<Texture>(8, 1);
    for (int x = 0; x < 8; ++x) texture->SetPixel(x, 0, x < 4 ? Color::red() : Color::green());
    texture->SetFilterMode(FilterMode::Point);
    texture->SetWrapMode(c.mode);
    texture->Apply();
    const Color white = Color::white();
    const UiVertex corners[4] = {{{0, 0}, white, {0, 0}},
                                 {{160, 0}, white, {2, 0}},
                                 {{160, 200}, white, {2, 1}},
                                 {{0, 200}, white, {0, 1}}};
    UiDrawList& list = render->uiDrawList();
    list.Clear();
    list.SetState(texture.get(), false, {});
    list.AddQuad(corners);
    const Texture& frame = Frame();
    std::string seen;
    // The coordinate at x is 2 * x / 160, so the four points are at 0.25, 0.75, 1.25 and 1.75.
    // Under Repeat the last two wrap back to 0.25 and 0.75, which gives red, green, red, green.
    for (int x : {20, 60, 100, 140}) seen += Hue(At(frame, x, 100));
    EXPECT_EQ(seen, c.seen);
  }
}

TEST_F(RenderSystemTest, RepeatedTextureFarFromZeroIsDrawnInsteadOfHanging) {
  // Past 2^24 a float plus one is the same float: a tile loop that steps by adding 1 never ends.
  auto texture = std::make_shared<Texture>(2, 1);
  texture->SetPixel(0, 0, Color::red());
  texture->SetPixel(1, 0, Color::green());
  texture->SetWrapMode(TextureWrapMode::Repeat);
  texture->Apply();
  // Near 1e8 neighbouring floats are 8 apart, so far + 1 rounds back to far, while far + 16 is
  // exact and two steps away. The quad thus spans 16 repeats of the texture.
  const float far = 1e8f;
  const Color white = Color::white();
  const UiVertex corners[4] = {{{0, 0}, white, {far, 0}},
                               {{160, 0}, white, {far + 16, 0}},
                               {{160, 200}, white, {far + 16, 1}},
                               {{0, 200}, white, {far, 1}}};
  UiDrawList& list = render->uiDrawList();
  list.Clear();
  list.SetState(texture.get(), false, {});
  list.AddQuad(corners);
  const char hue = Hue(At(Frame(), 80, 100));
  // Coordinates this coarse do not settle which of the two pixels is hit, so either colour will
  // do. The test asks that the frame finishes and that the quad is drawn.
  EXPECT_TRUE(hue == 'r' || hue == 'g') << hue;
}

// World particles come in as billboards after the scene; their source may do anything to the
// scene from its callback, itself included.
class Sparks : public Component, public IWorldBillboardSource {
 public:
  // Empty unless a test sets it, in which case it runs on each collection.
  std::function<void(Sparks&)> during;
  void CollectBillboards(std::vector<Billboard>& out) override {
    // Added before the callback runs, so this frame still has the billboard even if the callback
    // destroys its source.
    out.push_back({{0, 0, 3}, {1, 1}, 0.0f, Color::green()});
    // Must stay the last statement: the callback may destroy this component, and no member may be
    // touched after that.
    if (during) during(*this);
  }
};

TEST_F(RenderSystemTest, BillboardsDrawOverTheSceneAndSourcesMayDestroyThemselves) {
  // The wall stands at depth 6, behind the billboard at depth 3, so green means the billboard was
  // drawn over it and red means it is gone.
  AddMesh("Wall", PrimitiveType::Box, Color::red(), {0, 0, 6});
  Sparks& sparks = SceneObject::Create("Sparks").AddComponent<Sparks>();
  render->AddBillboardSource(sparks);
  EXPECT_EQ(Hue(At(Frame(), kWidth / 2, kHeight / 2)), 'g');
  sparks.during = [](Sparks& self) { DestroyNow(self.sceneObject()); };
  EXPECT_EQ(Hue(At(Frame(), kWidth / 2, kHeight / 2)), 'g');  // drawn, then gone
  EXPECT_EQ(Hue(At(Frame(), kWidth / 2, kHeight / 2)), 'r');
  Sparks& again = SceneObject::Create("Again").AddComponent<Sparks>();
  render->AddBillboardSource(again);
  // The second way to leave during collection: the source takes itself off the renderer's list and
  // switches its object off, but stays alive. The result must be the same, green for this frame
  // and red for the next.
  again.during = [this](Sparks& self) {
    render->RemoveBillboardSource(self);
    self.sceneObject().SetActive(false);
  };
  EXPECT_EQ(Hue(At(Frame(), kWidth / 2, kHeight / 2)), 'g');
  EXPECT_EQ(Hue(At(Frame(), kWidth / 2, kHeight / 2)), 'r');
  SceneObject& plain = SceneObject::Create("Plain");
  // A MeshRenderer is a component but does not implement IWorldBillboardSource, so it is refused.
  EXPECT_THROW(render->AddBillboardSource(plain.AddComponent<MeshRenderer>()), ArgumentError);
}

TEST_F(RenderSystemTest, FramesCanBeDrawnIntoRenderTexturesAndReadBackByRegion) {
  AddMesh("Box", PrimitiveType::Box, Color::red(), {0, 0, 3});
  // A green patch in the top left corner: regions count from the bottom.
  const Color green = Color::green();
  const float top = kHeight;
  const UiVertex patch[4] = {{{0, top - 20}, green, {}},
                             {{20, top - 20}, green, {}},
                             {{20, top}, green, {}},
                             {{0, top}, green, {}}};
  render->uiDrawList().AddQuad(patch);
  Texture region(1, 1);
  EXPECT_FALSE(render->ReadPixels({0, 0, 10, 10}, region));  // nothing drawn yet
  // The picture itself is not used here; the call is made so that ReadPixels has a drawn frame to
  // read.
  Frame();
  // Reads rows 190 to 199, inside the patch that covers 180 to 200. Counting from the top instead
  // would miss it.
  ASSERT_TRUE(render->ReadPixels({0, top - 10, 10, 10}, region));
  EXPECT_EQ(Hue(region.GetPixel(5, 5)), 'g');
  ASSERT_TRUE(render->ReadPixels({kWidth / 2.0f - 2, kHeight / 2.0f - 2, 4, 4}, region));
  EXPECT_EQ(region.width(), 4);
  EXPECT_EQ(Hue(region.GetPixel(1, 1)), 'r');
  // The region runs from -5 to 5, and clamping leaves 0 to 5, hence a width of 5.
  ASSERT_TRUE(render->ReadPixels({-5, -5, 10, 10}, region));  // clamped to the frame
  EXPECT_EQ(region.width(), 5);
  EXPECT_EQ(Hue(region.GetPixel(0, 0)), 'k');
  // Starts right of the frame, so nothing is left after clamping and the read reports false.
  EXPECT_FALSE(render->ReadPixels({kWidth + 1.0f, 0, 5, 5}, region));
  // Sides far past the range of int still clamp to the frame.
  ASSERT_TRUE(render->ReadPixels({-1e30f, -1e30f, 3e30f, 3e30f}, region));
  // The region runs from -1e30 to 2e30, which covers the whole frame. Such numbers do not fit an
  // int, so clamping has to happen while they are still floats.
  EXPECT_EQ(region.width(), kWidth);
  EXPECT_EQ(region.height(), kHeight);
  // Comparisons with NaN are false, so it can slip through a range check; the read must refuse it.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_FALSE(render->ReadPixels({nan, 0, 5, 5}, region));

  // 40 by 50 has the same proportions as 160 by 200, so the box is still in the middle, at (20,
  // 25).
  auto texture = RenderTarget::CreateOffscreen(40, 50);
  render->RenderFrameInto(*texture);
  Texture read(1, 1);
  texture->ReadPixels(read);
  EXPECT_EQ(read.width(), 40);
  EXPECT_EQ(Hue(read.GetPixel(20, 25)), 'r');
  EXPECT_THROW(RenderTarget::CreateOffscreen(0, 10), ArgumentError);
}

TEST_F(RenderSystemTest, AScreenThatIsTakenAwayIsNotReadAgain) {
  auto screen = RenderTarget::CreateOffscreen(50, 60);
  // With capture off, the target set on the next line is what makes the step draw.
  render->SetCaptureFrames(false);
  render->SetTarget(screen.get());
  EXPECT_EQ(render->screenSize(), Vector2(50, 60));
  world->Step(1.0f / 60.0f);
  Texture read(1, 1);
  EXPECT_TRUE(render->ReadPixels({0, 0, 50, 60}, read));
  // The renderer was given a bare pointer, so it has to let go of the target before reset() frees
  // it. The read afterwards must fail although a frame was drawn earlier.
  render->SetTarget(nullptr);
  screen.reset();
  EXPECT_FALSE(render->ReadPixels({0, 0, 50, 60}, read));
}

TEST_F(RenderSystemTest, NothingIsDrawnWithoutAScreenOrACapture) {
  render->SetCaptureFrames(false);
  // A size that does not match the screen; the step has to replace it with the fixture's 160 by
  // 200 even though it draws nothing.
  camera->SetPixelSize({10, 10});
  world->Step(1.0f / 60.0f);
  EXPECT_EQ(render->lastFrame(), nullptr);
  // Screen points still mean the screen's pixels.
  EXPECT_EQ(camera->pixelSize(), Vector2(kWidth, kHeight));
}

TEST_F(RenderSystemTest, ARequestedFrameIsDrawnOffscreenOnce) {
  render->SetCaptureFrames(false);
  AddMesh("Box", PrimitiveType::Box, Color::red(), {0, 0, 4});
  Texture read(1, 1);
  world->Step(1.0f / 60.0f);
  EXPECT_FALSE(render->ReadPixels({0, 0, kWidth, kHeight}, read));
  // The request is used up by the next step, as the triangle count below confirms.
  render->RequestFrame();
  world->Step(1.0f / 60.0f);
  ASSERT_TRUE(render->ReadPixels({0, 0, kWidth, kHeight}, read));
  EXPECT_EQ(Hue(At(read, kWidth / 2, kHeight / 2)), 'r');
  EXPECT_EQ(render->lastFrame(), nullptr) << "a request is no capture";
  // Drawing the second box would raise this count, so an unchanged number shows that the following
  // step drew no frame.
  const std::size_t drawn = render->lastTriangleCount();
  AddMesh("Second", PrimitiveType::Box, Color::blue(), {1, 0, 4});
  world->Step(1.0f / 60.0f);
  EXPECT_EQ(render->lastTriangleCount(), drawn) << "the next frame is not drawn";
}

}  // namespace
}  // namespace engine::testing
