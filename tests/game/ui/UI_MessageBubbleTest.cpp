/*
 * Drives the message bubble through its static Show and Hide calls in a simulated UI world, then
 * checks where it sits, how it animates, when it leaves and which pixels it draws. The bubble is
 * an overlay page: Show places it beside a target and starts a pop-in and a countdown, and a leave
 * fades it out before its object goes inactive. World time moves only when a test asks for frames
 * or seconds, so the waits are chosen against the show, hide and keep durations. Edge helpers turn
 * world corners into layout units, which the placement tests compare directly and the render tests
 * turn back into pixels to sample.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalMirror.h"
#include "game/ui/UI_MessageBubble.h"
#include "tests/game/support/GameWorld.h"
#include "tests/support/LogCapture.h"
#include "viewsystem/FullPageChanger.h"
#include "viewsystem/OverlayPageChanger.h"
#include "viewsystem/ViewController.h"
#include "viewsystem/ViewPage.h"

namespace game {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// The "Home" page of tests/game/fixtures/bubble on the headless 540 × 960 screen, whose UI
// world units are pixels. Its targets sit near the centre and near the left and right edges.
class BubbleWorld : public GameWorld {
 public:
  // The fixture is loaded before its scene, and one frame runs before the page is requested. The
  // half second afterwards lets "Home" settle, so a test body starts with it as the current page.
  BubbleWorld() {
    Load("bubble");
    world.scenes().LoadScene("Tests/Bubble/Scene");
    Frames(1);
    vs::ViewControllerBase::FullPageChanger()->SetPage("Home").Show();
    Seconds(0.5);
  }

  vs::ViewController& views() const { return *vs::ViewController::Instance; }
  UI_MessageBubble& bubble() const { return *views().GetInjectionInstance<UI_MessageBubble>(); }
  // Tells whether the page is live, not whether the bubble is on screen. It turns false as soon as
  // Hide has run, while the object stays active and drawn until its fade ends, so tests of the
  // fade look at activeInHierarchy() as well.
  bool Live() const { return views().IsOverPageLive(UI_MessageBubble::kPageName); }

  // Finds a scene object by name and throws with that name when there is none, so a wrong fixture
  // name is readable in the test output. The object must carry a RectTransform, because the result
  // of the cast is dereferenced directly.
  static engine::RectTransform& Rect(const std::string& name) {
    engine::SceneObject* object = engine::SceneObject::Find(name);
    if (object == nullptr) throw std::runtime_error("no object " + name);
    return *dynamic_cast<engine::RectTransform*>(&object->transform());
  }

  // Shows the bubble at `target` with the defaults.
  static void ShowAt(const std::string& target, TriPosition side) {
    UI_MessageBubble::Show("Hello", Rect(target), side);
  }

  void ShowOverlay(const std::string& page) const {
    vs::ViewControllerBase::OverlayPageChanger()->SetPage(page).Show();
  }
  void LeaveOverlay(const std::string& page) const {
    vs::ViewControllerBase::OverlayPageChanger()->SetPage(page).Leave();
  }
};

// The canvas scales layout units to pixels (1080 × 1920 units on the 540 × 960 screen): edges
// and points are given in units from the screen's lower left corner.
float UnitsPerPixel(const engine::RectTransform& rect) {
  return 1.0f / rect.sceneObject().transform().parent()->lossyScale().x;
}

struct Edges {
  float left, right, bottom, top;
};

// Corner 0 is read as the lower left and corner 2 as the upper right, which is enough for a
// rectangle that is not rotated.
Edges EdgesOf(const engine::RectTransform& rect) {
  const auto corners = rect.GetWorldCorners();
  const float k = UnitsPerPixel(rect);
  return {corners[0].x * k, corners[2].x * k, corners[0].y * k, corners[2].y * k};
}

float CentreX(const engine::RectTransform& rect) {
  const Edges e = EdgesOf(rect);
  return (e.left + e.right) / 2.0f;
}

TEST(UI_MessageBubbleTest, HideWithoutALiveBubbleLogsAndChangesNothing) {
  BubbleWorld w;
  LogCapture log;
  UI_MessageBubble::Hide();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "uimessagebubble return "));
  EXPECT_FALSE(w.Live());
  EXPECT_TRUE(w.views().GetCurrentOverpageNames().empty());
  EXPECT_EQ(w.views().currentViewPage->name, "Home");
  w.Frames(5);
  EXPECT_FALSE(w.Live());
}

// One world serves every row, so each pass ends with a Hide and a wait longer than the fade; the
// next Show then starts from a bubble that has gone.
TEST(UI_MessageBubbleTest, PlacementCentresOrKeepsTheTargetFiftyUnitsInsideTheNearEdge) {
  enum class Expect { Centred, FromLeftEdge, FromRightEdge };
  const struct {
    const char* target;
    TriPosition side;
    Expect expect;
    // Rows that leave this out get 0, the plain placement without an extra offset.
    float yOffset = 0.0f;
  } cases[] = {
      {"CentreTarget", TriPosition::Up, Expect::Centred},
      {"CentreTarget", TriPosition::Down, Expect::Centred},
      {"NearTarget", TriPosition::Up, Expect::Centred},  // 120 units off, inside the half width
      {"LeftTarget", TriPosition::Up, Expect::FromLeftEdge},
      {"LeftTarget", TriPosition::Down, Expect::FromLeftEdge},
      {"RightTarget", TriPosition::Up, Expect::FromRightEdge},
      {"RightTarget", TriPosition::Down, Expect::FromRightEdge},
      // The caller's extra offset moves the whole bubble up (positive) or down.
      {"CentreTarget", TriPosition::Up, Expect::Centred, 40.0f},
      {"LeftTarget", TriPosition::Down, Expect::FromLeftEdge, -25.0f},
  };
  BubbleWorld w;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.target) + (c.side == TriPosition::Up ? " up " : " down ") +
                 std::to_string(c.yOffset));
    UI_MessageBubble::Show("Hello", BubbleWorld::Rect(c.target), c.side, c.yOffset);
    // Long enough for the default 0.2 s pop-in to finish, so the edges are measured at full scale,
    // and well short of the 1.5 s keep time.
    w.Seconds(0.4);
    ASSERT_TRUE(w.Live());
    UI_MessageBubble& bubble = w.bubble();
    const engine::RectTransform& target = BubbleWorld::Rect(c.target);
    const Edges aim = EdgesOf(target);
    const float aimX = CentreX(target);
    const Edges body = EdgesOf(*bubble.bubbleObject);
    EXPECT_NEAR(body.right - body.left, 300.0f, 0.01f);
    switch (c.expect) {
      case Expect::Centred:
        EXPECT_NEAR(CentreX(*bubble.bubbleObject), aimX, 0.01f);
        break;
      // The body is 300 units wide, so with the target 50 units inside its left edge it runs from
      // aimX - 50 to aimX + 250. The right-edge case is the mirror image.
      case Expect::FromLeftEdge:
        EXPECT_NEAR(aimX - body.left, 50.0f, 0.01f);
        break;
      case Expect::FromRightEdge:
        EXPECT_NEAR(body.right - aimX, 50.0f, 0.01f);
        break;
    }
    const bool up = c.side == TriPosition::Up;
    // Below the target's bottom edge, or above its top edge, 32 units away.
    if (up) {
      // Up names the way the triangle points, so the body hangs below the target. With the
      // target's bottom at 500 and an offset of 40, the body's top is at 500 - 32 + 40 = 508.
      EXPECT_NEAR(body.top, aim.bottom - 32.0f + c.yOffset, 0.01f);
    } else {
      EXPECT_NEAR(body.bottom, aim.top + 32.0f + c.yOffset, 0.01f);
    }
    // The mirror is on only for Down, where the body is above the target and the triangle has to
    // point downwards; the triangle's anchor changes sign along with it.
    EXPECT_EQ(bubble.flippable->enabled(), !up);
    EXPECT_EQ(bubble.triObject->anchoredPosition(), engine::Vector2(0.0f, up ? 9.0f : -9.0f));
    EXPECT_NEAR(CentreX(*bubble.triObject), aimX, 0.01f) << "the triangle stays over the target";
    EXPECT_EQ(bubble.messageText->text(), "Hello");
    UI_MessageBubble::Hide();
    w.Seconds(0.5);
  }
}

// The overlay's show completes at once (a custom show has no length of its own), so the keep
// time counts from the request. While it fades the bubble is still on screen, then it is pooled.
TEST(UI_MessageBubbleTest, ItPopsInStaysAndFadesOutOverItsDurations) {
  const struct {
    const char* name;
    bool defaults;
    double show, hide, keep;
  } cases[] = {
      {"the defaults", true, 0.2, 0.2, 1.5},
      {"its own durations", false, 0.5, 0.4, 1.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BubbleWorld w;
    if (c.defaults) {
      BubbleWorld::ShowAt("CentreTarget", TriPosition::Up);
    } else {
      UI_MessageBubble::Show("Hello", BubbleWorld::Rect("CentreTarget"), TriPosition::Up, 0.0f,
                             static_cast<float>(c.show), static_cast<float>(c.hide),
                             static_cast<float>(c.keep));
    }
    UI_MessageBubble& bubble = w.bubble();
    engine::RectTransform& root = *bubble.rectTransform;
    // Read right after Show and before any frame runs, so the times below count from the request.
    const double shown = w.now();
    // The value -1 means not seen yet, here and in the other times. A stage that never happens
    // keeps it.
    double fullSizeAt = -1.0;
    float largest = 0.0f;
    double leftAt = -1.0;
    double fadedAt = -1.0;
    double pooledAt = -1.0;
    float alphaAtLeave = 0.0f;
    // Starts above any alpha the fade can have, so the first sample counts as a fall.
    float fading = 2.0f;
    double goneWhileFading = -1.0;
    bool steady = false;
    // Stops once the object is inactive, or one second after the bubble should have gone: 1.5 +
    // 0.2 + 1.0 = 2.7 s for the defaults. The limit keeps a bubble that never leaves from hanging
    // the test.
    while (w.now() - shown < c.keep + c.hide + 1.0 && pooledAt < 0.0) {
      w.Frames(1);
      const double t = w.now() - shown;
      const float scale = root.localScale().x;
      const float alpha = bubble.alphaGroup->alpha();
      largest = std::max(largest, scale);
      // The first 0.05 s are skipped so that values left from before the pop-in cannot pass for
      // its end. The back-out ease also crosses 1 on its way to the overshoot, and the narrow
      // tolerance makes it unlikely that a sample on that crossing is taken for the final size.
      if (fullSizeAt < 0.0 && t > 0.05 && std::abs(scale - 1.0f) < 1e-4f && alpha == 1.0f) {
        fullSizeAt = t;
      }
      if (leftAt < 0.0 && !w.Live()) {
        leftAt = t;
        alphaAtLeave = alpha;
      }
      const bool active = bubble.sceneObject().activeInHierarchy();
      // Runs from the very frame in which the leave was noticed, since leftAt is set just above.
      // Until alpha reaches 0 the object must stay active and each sample must be lower than the
      // one before.
      if (leftAt >= 0.0 && fadedAt < 0.0) {
        if (alpha == 0.0f) {
          fadedAt = t;
        } else {
          if (!active && goneWhileFading < 0.0) goneWhileFading = t;
          // Written as a negation so that a NaN alpha also counts as a failure to fall.
          if (!(alpha < fading)) steady = true;
          fading = alpha;
        }
      }
      if (fadedAt >= 0.0 && !active) pooledAt = t;
    }
    EXPECT_NEAR(fullSizeAt, c.show, 0.05) << "pops in";
    EXPECT_GT(largest, 1.05f) << "the back-out ease overshoots";
    EXPECT_NEAR(leftAt, c.keep, 0.07) << "stays";
    EXPECT_GT(alphaAtLeave, 0.8f);
    EXPECT_NEAR(fadedAt - leftAt, c.hide, 0.05) << "fades";
    EXPECT_EQ(goneWhileFading, -1.0) << "on screen while it fades";
    EXPECT_FALSE(steady) << "the alpha falls every frame of the fade";
    EXPECT_NEAR(pooledAt, fadedAt, 0.02) << "gone once the fade ends";
  }
}

// The bubble is checked 1.0 s after its Show, before the default 1.5 s keep time is over, so its
// own countdown cannot be what hid it.
TEST(UI_MessageBubbleTest, AnotherOverlayLeavingOrAFullPageChangeHidesIt) {
  for (const bool pageChange : {false, true}) {
    SCOPED_TRACE(pageChange ? "full-page change" : "the Loading overlay leaves");
    BubbleWorld w;
    w.ShowOverlay("Loading");
    w.Frames(3);
    BubbleWorld::ShowAt("LeftTarget", TriPosition::Up);
    w.Seconds(0.5);
    ASSERT_TRUE(w.Live());
    if (pageChange) {
      vs::ViewControllerBase::FullPageChanger()->SetPage("Shop").Show();
    } else {
      w.LeaveOverlay("Loading");
    }
    w.Seconds(0.5);
    EXPECT_FALSE(w.Live());
    EXPECT_EQ(w.bubble().alphaGroup->alpha(), 0.0f);
  }
}

// Leaving raises an overlay-leave event for the bubble's own page too. If the bubble answered that
// with another Hide, the call would find nothing live and log the "return" line, which is why the
// log is searched for it.
TEST(UI_MessageBubbleTest, ItsOwnLeaveDoesNotHideItAgain) {
  BubbleWorld w;
  BubbleWorld::ShowAt("CentreTarget", TriPosition::Up);
  w.Seconds(0.5);
  LogCapture log;
  UI_MessageBubble::Hide();
  w.Seconds(0.5);
  EXPECT_FALSE(w.Live());
  EXPECT_FALSE(log.Contains(engine::LogLevel::Info, "uimessagebubble return "));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST(UI_MessageBubbleTest, ANewShowWhileLiveRestartsPlacementAnimationAndCountdown) {
  BubbleWorld w;
  BubbleWorld::ShowAt("LeftTarget", TriPosition::Up);
  w.Seconds(1.0);
  UI_MessageBubble& bubble = w.bubble();
  // Full scale is required first, so that a smaller scale two frames after the second Show can
  // only come from a restarted pop-in.
  ASSERT_EQ(bubble.rectTransform->localScale().x, 1.0f);
  UI_MessageBubble::Show("Again", BubbleWorld::Rect("RightTarget"), TriPosition::Down);
  w.Frames(2);
  EXPECT_LT(bubble.rectTransform->localScale().x, 1.0f) << "the pop-in starts over";
  EXPECT_LT(bubble.alphaGroup->alpha(), 1.0f);
  // This is about 2.2 s after the first Show, past its 1.5 s keep time, but only about 1.2 s after
  // the second. The last wait brings the second to about 1.7 s, when its own countdown has ended.
  w.Seconds(1.2);
  ASSERT_TRUE(w.Live()) << "the first countdown would have ended by now";
  const float aimX = CentreX(BubbleWorld::Rect("RightTarget"));
  EXPECT_NEAR(EdgesOf(*bubble.bubbleObject).right - aimX, 50.0f, 0.01f);
  EXPECT_TRUE(bubble.flippable->enabled());
  EXPECT_EQ(bubble.messageText->text(), "Again");
  w.Seconds(0.5);
  EXPECT_FALSE(w.Live());
}

TEST(UI_MessageBubbleTest, AShowDuringTheFadeEndsFullyVisible) {
  BubbleWorld w;
  // A slow fade that would outlast the next pop-in.
  UI_MessageBubble::Show("Slow", BubbleWorld::Rect("CentreTarget"), TriPosition::Up, 0.0f, 0.2f,
                         1.0f);
  w.Seconds(0.5);
  UI_MessageBubble::Hide();
  // Two frames put the one-second fade under way but nowhere near its end, so the next Show has to
  // take over a bubble that is partly faded and still on screen.
  w.Frames(2);
  ASSERT_FALSE(w.Live());
  UI_MessageBubble::Show("Again", BubbleWorld::Rect("LeftTarget"), TriPosition::Down, 0.0f, 0.2f,
                         0.2f, 3.0f);
  w.Seconds(1.0);
  ASSERT_TRUE(w.Live());
  UI_MessageBubble& bubble = w.bubble();
  EXPECT_EQ(bubble.alphaGroup->alpha(), 1.0f);
  EXPECT_EQ(bubble.rectTransform->localScale(), engine::Vector3(1, 1, 1));
  // Past the longest wait of the leave the show replaced: that leave does not pool it.
  w.Seconds(1.3);
  EXPECT_TRUE(w.Live());
  EXPECT_TRUE(bubble.sceneObject().activeInHierarchy());
  EXPECT_EQ(bubble.alphaGroup->alpha(), 1.0f);
  // Its own keep time and fade end it.
  w.Seconds(1.0);
  // About 3.3 s have passed since the second Show, just beyond its 3.0 s keep time plus its 0.2 s
  // fade.
  EXPECT_FALSE(w.Live());
  EXPECT_FALSE(bubble.sceneObject().activeInHierarchy());
}

// Feeds unusual floats to every numeric argument. Whatever comes in, the stored durations must be
// finite and not negative, and the position finite. Only an infinite keep time holds the bubble
// past one second; NaN, negative and zero let it leave.
TEST(UI_MessageBubbleTest, BadNumbersGiveASoundBubble) {
  const struct {
    const char* name;
    float yOffset, show, hide, keep;
    bool staysLive;
  } cases[] = {
      {"NaN everywhere", kNaN, kNaN, kNaN, kNaN, false},
      {"negative", -40.0f, -1.0f, -1.0f, -1.0f, false},
      {"infinite", kInf, kInf, kInf, kInf, true},
      {"zero", 0.0f, 0.0f, 0.0f, 0.0f, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BubbleWorld w;
    UI_MessageBubble::Show("Odd", BubbleWorld::Rect("CentreTarget"), TriPosition::Up, c.yOffset,
                           c.show, c.hide, c.keep);
    w.Seconds(1.0);
    UI_MessageBubble& bubble = w.bubble();
    EXPECT_EQ(w.Live(), c.staysLive);
    const engine::Vector3 at = bubble.bubbleObject->position();
    EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y)) << at.x << ", " << at.y;
    EXPECT_TRUE(std::isfinite(bubble.showDuration) && bubble.showDuration >= 0.0f);
    EXPECT_TRUE(std::isfinite(bubble.hideDuration) && bubble.hideDuration >= 0.0f);
    EXPECT_TRUE(std::isfinite(bubble.extraOffect));
    if (c.staysLive) {
      // With an endless keep time only an explicit Hide ends the bubble, and the page must leave
      // within half a second although the hide duration passed in was infinite too.
      UI_MessageBubble::Hide();
      w.Seconds(0.5);
      EXPECT_FALSE(w.Live());
    }
  }
}

TEST(UI_MessageBubbleTest, TheTargetMayGoBeforePlacementRuns) {
  BubbleWorld w;
  engine::RectTransform& target = BubbleWorld::Rect("LeftTarget");
  // Taken before the target is destroyed, because the reference must not be used after DestroyNow.
  // No frame runs between Show and the destruction, so later placement has to work without the
  // target.
  const float aimX = CentreX(target);
  LogCapture log;
  UI_MessageBubble::Show("Gone", target, TriPosition::Up);
  engine::DestroyNow(target.sceneObject());
  w.Seconds(0.4);
  ASSERT_TRUE(w.Live());
  EXPECT_NEAR(aimX - EdgesOf(*w.bubble().bubbleObject).left, 50.0f, 0.01f);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST(UI_MessageBubbleTest, TheBubbleMayBeDestroyedWhileItsCountdownRuns) {
  BubbleWorld w;
  BubbleWorld::ShowAt("CentreTarget", TriPosition::Up);
  w.Seconds(0.5);
  // A Ref tests false once its object is destroyed, whereas a plain reference would dangle after
  // the Destroy below.
  const engine::Ref<UI_MessageBubble> bubble(w.bubble());
  engine::Destroy(bubble->sceneObject());
  // Carries the world to 2.5 s after the Show, beyond the 1.5 s keep time, so the countdown's end
  // falls after the bubble is gone.
  w.Seconds(2.0);
  EXPECT_FALSE(bubble);
  // The overlay's slot is still there; leaving it later is safe.
  vs::ViewControllerBase::FullPageChanger()->SetPage("Shop").Show();
  w.Seconds(0.5);
  UI_MessageBubble::Hide();
  w.Seconds(0.5);
}

// A keep time of 0 hides the bubble inside the show's completion, and the leave's callbacks may
// destroy it there: nothing may be written to it afterwards (the sanitizer build reads that).
TEST(UI_MessageBubbleTest, AutoHideWroteToABubbleThatItsOwnHideHadDestroyed) {
  BubbleWorld w;
  const engine::Ref<UI_MessageBubble> bubble(w.bubble());
  w.views().OnOverlayPageLeave.Add(
      [bubble](vs::ViewControllerBase&, const vs::ViewPageEventArgs& args) {
        // The Ref is tested first because the handler stays registered and may run again for later
        // leaves, when the bubble no longer exists. The page name keeps other overlays' leaves
        // from destroying it.
        if (bubble && args.currentViewPage != nullptr &&
            args.currentViewPage->name == UI_MessageBubble::kPageName) {
          engine::DestroyNow(bubble->sceneObject());
        }
      });
  UI_MessageBubble::Show("Gone", BubbleWorld::Rect("CentreTarget"), TriPosition::Up, 0.0f, 0.2f,
                         0.2f, 0.0f);
  // Checked with no frame in between: the show, the automatic hide and the destruction all take
  // place inside the Show call.
  EXPECT_FALSE(bubble);
  EXPECT_FALSE(w.Live());
  w.Seconds(0.5);
  EXPECT_FALSE(w.Live());
}

// Offscreen renders: the body is blue and the triangle red; its graphic fills the top half of its
// rectangle, so with the mirror on the bottom half is drawn instead.
class UI_MessageBubbleRenderTest : public ::testing::Test {
 protected:
  // Each call advances the world by one frame, so taking a picture also moves animations and
  // countdowns on. Capture is switched on before the frame runs so that lastFrame() holds that
  // frame.
  const engine::Texture& Frame() {
    engine::RenderSystem::Of(w.world).SetCaptureFrames(true);
    w.Frames(1);
    return *engine::RenderSystem::Of(w.world).lastFrame();
  }
  static bool Blue(engine::Color c) { return c.b > 0.8f && c.r < 0.2f && c.g < 0.2f; }
  static bool Red(engine::Color c) { return c.r > 0.8f && c.b < 0.2f && c.g < 0.2f; }
  // The pixel at a point given in layout units.
  engine::Color At(const engine::Texture& frame, float x, float y) const {
    const float k = UnitsPerPixel(BubbleWorld::Rect("Targets"));
    return frame.GetPixel(static_cast<int>(x / k), static_cast<int>(y / k));
  }

  BubbleWorld w;
};

TEST_F(UI_MessageBubbleRenderTest, TheBodyIsDrawnTowardsTheScreenCentreOfAnEdgeTarget) {
  const struct {
    const char* target;
    float inward;  // +1: the body reaches right of the target, -1: left
  } cases[] = {{"LeftTarget", 1.0f}, {"RightTarget", -1.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    BubbleWorld::ShowAt(c.target, TriPosition::Up);
    w.Seconds(0.4);
    const engine::Texture& frame = Frame();
    const engine::RectTransform& target = BubbleWorld::Rect(c.target);
    const float x = CentreX(target);
    const float y = EdgesOf(target).bottom - 32.0f - 60.0f;  // the body's middle row
    // For LeftTarget the body spans x - 50 to x + 250, so +240 and -40 are inside while -60 and
    // +260 are outside. The inward sign flips all four samples for RightTarget.
    EXPECT_TRUE(Blue(At(frame, x + c.inward * 240.0f, y))) << "far inside the body";
    EXPECT_TRUE(Blue(At(frame, x - c.inward * 40.0f, y))) << "10 units inside the outer edge";
    EXPECT_FALSE(Blue(At(frame, x - c.inward * 60.0f, y))) << "10 units past the outer edge";
    EXPECT_FALSE(Blue(At(frame, x + c.inward * 260.0f, y))) << "past the inner edge";
    UI_MessageBubble::Hide();
    w.Seconds(0.5);
  }
}

// The body is blue, with no green; the background behind it has some, so the green of a pixel
// in the body tells how much of the body is drawn over it.
TEST_F(UI_MessageBubbleRenderTest, TheFadeIsDrawnUntilItEndsThenTheBubbleIsGone) {
  const engine::RectTransform& target = BubbleWorld::Rect("CentreTarget");
  const float x = CentreX(target);
  const float y = EdgesOf(target).bottom - 32.0f - 60.0f;  // the body's middle
  // Renders a new frame on every call, so each reading is also one step of the fade.
  const auto green = [&] { return At(Frame(), x, y).g; };
  const float background = green();
  // The background needs clearly visible green, or the small steps of the fade could not be told
  // apart.
  ASSERT_GT(background, 0.3f);
  BubbleWorld::ShowAt("CentreTarget", TriPosition::Up);
  w.Seconds(0.5);
  ASSERT_TRUE(Blue(At(Frame(), x, y)));
  UI_MessageBubble::Hide();
  // The page has already left here while the bubble is still to be drawn, which is what the loop
  // below watches.
  ASSERT_FALSE(w.Live());
  // Eight frames of the twelve the 0.2 s fade lasts: fainter each frame, never gone.
  float last = 0.0f;
  for (int frame = 1; frame <= 8; ++frame) {
    SCOPED_TRACE(frame);
    // The less opaque the body, the more background green shows through, so a rising value means a
    // fading bubble. Staying 0.02 under the background proves that something is still drawn over
    // it.
    const float shade = green();
    EXPECT_GT(shade, last) << "fainter";
    EXPECT_LT(shade, background - 0.02f) << "still drawn";
    last = shade;
  }
  // Adds about twelve frames to the eight already run, which takes the world well past the end of
  // the fade.
  w.Seconds(0.2);
  EXPECT_FALSE(w.bubble().sceneObject().activeInHierarchy());
  EXPECT_NEAR(green(), background, 0.01f) << "gone";
}

TEST_F(UI_MessageBubbleRenderTest, TheTrianglePointsTheWayTheMirrorTurnsIt) {
  for (const TriPosition side : {TriPosition::Up, TriPosition::Down}) {
    const bool up = side == TriPosition::Up;
    SCOPED_TRACE(up ? "up" : "down");
    BubbleWorld::ShowAt("LeftTarget", side);
    w.Seconds(0.4);
    const engine::Texture& frame = Frame();
    const Edges tri = EdgesOf(*w.bubble().triObject);
    const float x = (tri.left + tri.right) / 2.0f;
    const float middle = (tri.bottom + tri.top) / 2.0f;
    // Samples 7 units, or 3.5 pixels, to either side of the middle, clear of the line between the
    // filled and the empty half. Comparing with the side checks both that the right half is red
    // and that the other is not.
    EXPECT_EQ(Red(At(frame, x, middle + 7.0f)), up) << "upper half";
    EXPECT_EQ(Red(At(frame, x, middle - 7.0f)), !up) << "lower half";
    UI_MessageBubble::Hide();
    w.Seconds(0.5);
  }
}

}  // namespace
}  // namespace game
