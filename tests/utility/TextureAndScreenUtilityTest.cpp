/*
 * Checks writing images to the cache folder, stamping watermarks, scaling textures and capturing
 * the screen. TemporaryFolder redirects TMPDIR so that files land in a folder of the test's own,
 * which is removed afterwards. The screenshot tests start ScreenShotRoutine on a host component,
 * run frames by hand and record what the observer receives, with coloured bands drawn on screen to
 * show which rows were captured. The path of the last written file is static state, so tests that
 * check it set it to a known value or write a file first.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Errors.h"
#include "engine/math/Color.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Texture.h"
#include "engine/render/UiDrawList.h"
#include "engine/scene/Component.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Screen.h"
#include "tests/utility/support/ServiceWorld.h"
#include "utility/TextureAndScreenUtility.h"

namespace {

namespace fs = std::filesystem;
using engine::Color;
using engine::Texture;
using util::TextureAndScreenUtility;
using Position = util::TextureAndScreenUtility::WaterMarkPosition;

const Color kRed{1, 0, 0, 1};
const Color kGreen{0, 1, 0, 1};

// Points the temporary folder (and so the cache folder) at a fresh folder of the test's own.
class TemporaryFolder {
 public:
  // The old TMPDIR is copied, since the pointer from getenv may not survive setenv, and an unset
  // variable is told apart from an empty one. The new folder is worked out before the variable
  // changes, so it lies under the original temporary folder. Anything left there by an interrupted
  // run is cleared first.
  TemporaryFolder() {
    const char* old = std::getenv("TMPDIR");
    if (old != nullptr) old_ = old;
    hadOld_ = old != nullptr;
    root_ =
        fs::temp_directory_path() /
        ("swapsprint-shots-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_);
    setenv("TMPDIR", root_.c_str(), 1);
  }
  ~TemporaryFolder() {
    // A variable that was not set before is removed again rather than left empty.
    if (hadOld_) {
      setenv("TMPDIR", old_.c_str(), 1);
    } else {
      unsetenv("TMPDIR");
    }
    // The overload with an error code is used because an exception leaving a destructor would end
    // the program.
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

  fs::path cache() const { return engine::Application::temporaryCachePath(); }
  // A cache folder that does not exist yet counts as empty. Directory iteration has no fixed
  // order, so callers compare names only when they expect a single file.
  std::vector<std::string> files() const {
    std::vector<std::string> names;
    if (!fs::exists(cache())) return names;
    for (const auto& entry : fs::directory_iterator(cache()))
      names.push_back(entry.path().filename().string());
    return names;
  }

 private:
  fs::path root_;
  std::string old_;
  bool hadOld_ = false;
};

Texture Filled(int width, int height, Color color) {
  Texture texture(width, height);
  // The cast comes before the multiplication so that the product is computed as size_t, not as
  // int.
  const std::vector<Color> pixels(static_cast<std::size_t>(width) * height, color);
  texture.SetPixels(pixels);
  return texture;
}

TEST(TextureAndScreenUtilityTest, WriteImageToDiskRefusesNamesThatAreNotPlainFileNames) {
  TemporaryFolder folder;
  const Texture image = Filled(2, 2, kRed);
  // A marker value shows that a refused name leaves the recorded path alone.
  TextureAndScreenUtility::photoFilePath = "kept";
  // Separators, dots that lead upward, spaces, control characters, bytes outside ASCII, the empty
  // name and an overlong one are all refused. The last entry passes its length because the literal
  // would otherwise end at the embedded null.
  const std::string refused[] = {"",
                                 "../escape",
                                 "..",
                                 "a/b",
                                 "/etc/shot",
                                 "a\\b",
                                 "shot name",
                                 "shot\n",
                                 "a..b",
                                 "caf\xC3\xA9",
                                 std::string(201, 'a'),
                                 std::string("nul\0x", 5)};
  for (const std::string& name : refused) {
    EXPECT_THROW(TextureAndScreenUtility::WriteImageToDisk(name, image), engine::ArgumentError)
        << name;
  }
  EXPECT_TRUE(folder.files().empty());
  // This is where "../escape" would have landed, one level above the cache.
  EXPECT_FALSE(fs::exists(folder.cache().parent_path() / "escape.png"));
  EXPECT_EQ(TextureAndScreenUtility::photoFilePath, "kept");
}

TEST(TextureAndScreenUtilityTest, WritingTheSameNameTwiceLeavesOneFileWithTheLastImage) {
  TemporaryFolder folder;
  TextureAndScreenUtility::WriteImageToDisk("shot", Filled(3, 2, kRed));
  TextureAndScreenUtility::WriteImageToDisk("shot", Filled(3, 2, kGreen));
  EXPECT_EQ(folder.files(), std::vector<std::string>{"shot.png"});
  EXPECT_EQ(TextureAndScreenUtility::photoFilePath, (folder.cache() / "shot.png").string());
  std::string error;
  const std::unique_ptr<Texture> read = engine::LoadPng(folder.cache() / "shot.png", error);
  ASSERT_NE(read, nullptr) << error;
  // Green shows that the second image replaced the first.
  EXPECT_EQ(read->GetPixel(2, 1), kGreen);
}

TEST(TextureAndScreenUtilityTest, FailedWriteKeepsTheEarlierFileAndPath) {
  TemporaryFolder folder;
  TextureAndScreenUtility::WriteImageToDisk("first", Filled(1, 1, kRed));
  const std::string firstPath = TextureAndScreenUtility::photoFilePath;
  // A folder already holds the target name, so the image cannot be put in place. The count of two
  // further down is first.png plus this folder; a leftover partial file would make it three.
  fs::create_directories(folder.cache() / "second.png");  // a folder where the file would go
  EXPECT_THROW(TextureAndScreenUtility::WriteImageToDisk("second", Filled(1, 1, kGreen)),
               fs::filesystem_error);
  EXPECT_EQ(TextureAndScreenUtility::photoFilePath, firstPath);
  EXPECT_TRUE(fs::is_directory(folder.cache() / "second.png"));
  EXPECT_EQ(folder.files().size(), 2u) << "no partial file is left behind";
}

TEST(TextureAndScreenUtilityTest, LinkLeftInTheCacheFolderIsNotWrittenThrough) {
  TemporaryFolder folder;
  const fs::path outside = folder.cache().parent_path() / "outside.txt";
  { std::ofstream(outside) << "keep"; }
  // The writer fills a ".partial" file and then gives it the final name. If it opened this planted
  // link as it stands, the image would go into outside.txt, so the link has to be replaced, not
  // followed.
  fs::create_symlink(outside, folder.cache() / "shot.png.partial");
  TextureAndScreenUtility::WriteImageToDisk("shot", Filled(2, 2, kGreen));
  std::ifstream in(outside);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "keep");
  EXPECT_EQ(folder.files(), std::vector<std::string>{"shot.png"});
  EXPECT_FALSE(fs::is_symlink(folder.cache() / "shot.png"));
}

TEST(TextureAndScreenUtilityTest, AddWatermarkBlendsByAlphaAtEachCorner) {
  struct Case {
    Position position;
    int x, y;  // the stamped area's origin in a 4 x 3 background
  };
  // Pixel rows count from the bottom. The offsets are the size differences, 4 - 2 = 2 columns and
  // 3 - 2 = 1 row.
  const Case cases[] = {{Position::RightTop, 0, 1},
                        {Position::LeftTop, 2, 1},
                        {Position::RightBottom, 0, 0},
                        {Position::LeftBottom, 2, 0}};
  // One opaque green pixel at the mark's origin shows where the stamp begins; the rest is
  // half-transparent blue.
  Texture mark = Filled(2, 2, {0, 0, 1, 0.5f});
  mark.SetPixel(0, 0, {0, 1, 0, 1});
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.position));
    Texture background = Filled(4, 3, kRed);
    const std::uint64_t version = background.version();
    Texture& result = TextureAndScreenUtility::AddWatermark(background, mark, c.position);
    EXPECT_EQ(&result, &background);
    EXPECT_GT(background.version(), version) << "uploaded";
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < 4; ++x) {
        // The expected stamp runs from its origin to the background's right and top edges. For the
        // origin (0, 1) that is all four columns of rows 1 and 2.
        const bool stamped = x >= c.x && y >= c.y;
        const bool corner = x == c.x && y == c.y;
        // Alpha is blended like the colour channels. Half blue over red gives (0.5, 0, 0.5), and
        // the alpha is 0.5 * 0.5 + 1 * 0.5 = 0.75. The opaque corner replaces the red completely.
        const Color expected = !stamped ? kRed : corner ? kGreen : Color(0.5f, 0, 0.5f, 0.75f);
        EXPECT_EQ(background.GetPixel(x, y), expected) << x << ", " << y;
      }
    }
  }
  Texture background = Filled(4, 3, kRed);
  // 4 lies just past the four positions, and an unknown position raises an error.
  EXPECT_THROW(TextureAndScreenUtility::AddWatermark(background, mark, static_cast<Position>(4)),
               engine::ArgumentError);
}

TEST(TextureAndScreenUtilityTest, ScaleTextureUseMutilThreadPicksTheFilterByMode) {
  Texture src(2, 1);
  src.SetPixel(0, 0, Color::black());
  src.SetPixel(1, 0, Color::white());
  // Scaling changes the texture in place, so the second mode needs a copy made beforehand.
  Texture copy = src;
  EXPECT_EQ(
      &TextureAndScreenUtility::ScaleTextureUseMutilThread(src, 4, 1, engine::FilterMode::Bilinear),
      &src);
  // Bilinear steps (2 - 1) / 4 = 0.25 source columns per target column, so column 1 is a quarter
  // of the way from black to white. Point steps 2 / 4 = 0.5, and column 1 still falls on source
  // column 0, which is black.
  EXPECT_NEAR(src.GetPixel(1, 0).r, 0.25f, 1e-6f);
  TextureAndScreenUtility::ScaleTextureUseMutilThread(copy, 4, 1, engine::FilterMode::Point);
  EXPECT_EQ(copy.GetPixel(1, 0), Color::black());
}

TEST(TextureAndScreenUtilityTest, ScaleTextureUseRenderTargetDrawsTheSourceUpright) {
  // Four different pixels reveal a flip on either axis. Scaled to 8 x 6, each covers a block 4
  // wide and 3 high, and the samples below are taken inside those blocks.
  Texture src(2, 2);
  src.SetPixel(0, 0, kRed);
  src.SetPixel(1, 0, kGreen);
  src.SetPixel(0, 1, Color::blue());
  src.SetPixel(1, 1, {1, 1, 1, 0.5f});
  // Repeat is set on the source to show that the result does not inherit it.
  src.SetWrapMode(engine::TextureWrapMode::Repeat);
  const std::unique_ptr<Texture> scaled =
      TextureAndScreenUtility::ScaleTextureUseRenderTarget(src, 8, 6, engine::FilterMode::Point);
  EXPECT_EQ(src.filterMode(), engine::FilterMode::Point);
  ASSERT_EQ(scaled->width(), 8);
  ASSERT_EQ(scaled->height(), 6);
  EXPECT_EQ(scaled->wrapMode(), engine::TextureWrapMode::Clamp);
  // The tolerance leaves room for rounding in the render target, where 0.5 may not be stored
  // exactly.
  const auto near = [](Color a, Color b) {
    return std::abs(a.r - b.r) < 0.02f && std::abs(a.g - b.g) < 0.02f &&
           std::abs(a.b - b.b) < 0.02f && std::abs(a.a - b.a) < 0.02f;
  };
  EXPECT_TRUE(near(scaled->GetPixel(1, 1), kRed));
  EXPECT_TRUE(near(scaled->GetPixel(6, 1), kGreen));
  EXPECT_TRUE(near(scaled->GetPixel(1, 4), Color::blue()));
  EXPECT_TRUE(near(scaled->GetPixel(6, 4), {0.5f, 0.5f, 0.5f, 1})) << "half white over clear";
  // The render target stays available after the call and has the size of the last scale.
  ASSERT_NE(TextureAndScreenUtility::activeRenderTarget(), nullptr);
  EXPECT_EQ(TextureAndScreenUtility::activeRenderTarget()->width(), 8);
}

// Draws red over screen rows [165, 190) and green over [190, 215), full width.
void DrawBands(engine::World& /*world*/, engine::Vector2 screen, engine::UiDrawList& list) {
  list.SetState(nullptr, false, engine::Rect());
  const auto band = [&](float y0, float y1, Color color) {
    const engine::UiVertex corners[4] = {{{0, y0}, color, {}},
                                         {{screen.x, y0}, color, {}},
                                         {{screen.x, y1}, color, {}},
                                         {{0, y1}, color, {}}};
    list.AddQuad(corners);
  };
  // The two bands together cover exactly the 50 rows that the first capture should take, 25 of
  // each colour, so a capture shifted by even one row picks up a wrong colour at an edge or at the
  // seam.
  band(165, 190, kRed);
  band(190, 215, kGreen);
}

// An empty component, there only so that routines have something to run on.
class Host : public engine::Component {};

class ScreenShotRoutineTest : public ::testing::Test {
 protected:
  ScreenShotRoutineTest() : host(engine::SceneObject::Create("Host").AddComponent<Host>()) {
    engine::RenderSystem::Of(w.world).SetUiCollector(&DrawBands);
  }

  // Keeps the order of the callbacks as well as the image, since the image must arrive before
  // completion. The callbacks capture the fixture, which outlives the routine.
  TextureAndScreenUtility::Observer Recording() {
    return {[this](std::shared_ptr<Texture> image) {
              events.push_back("image");
              shot = std::move(image);
            },
            [this] { events.push_back("completed"); }};
  }

  // Order matters here: the folder is redirected before the world is built and restored after the
  // world is gone, and the host is created inside the world, so it has to come after it.
  TemporaryFolder folder;
  ServiceWorld w;
  Host& host;
  std::vector<std::string> events;
  std::shared_ptr<Texture> shot;
};

TEST_F(ScreenShotRoutineTest, CapturesTheCentreShiftedUpAfterTheDelayAndWritesIt) {
  engine::Screen::SetResolution(100, 300);  // tall: the capture is the full width
  TextureAndScreenUtility::photoFilePath = "old";
  // The capture is 100 wide and 100 * 0.5 = 50 high. Centred on row 150 it would start at 125, and
  // the shift of 40 moves it up to 165.
  host.StartRoutine(TextureAndScreenUtility::ScreenShotRoutine(Recording(), {}, "bands", 40, 0.5f,
                                                               0.5f, nullptr, true));
  // The old path is already cleared when StartRoutine returns, well before the delay ends.
  EXPECT_EQ(TextureAndScreenUtility::photoFilePath, "");
  w.Frames(25);
  EXPECT_TRUE(events.empty()) << "still waiting for the delay";
  w.Frames(10);
  ASSERT_EQ(events, (std::vector<std::string>{"image", "completed"}));
  ASSERT_EQ(shot->width(), 100);
  ASSERT_EQ(shot->height(), 50);
  // Rows 165..214 of the screen: the red band below, the green one above.
  EXPECT_EQ(shot->GetPixel(0, 0), kRed);
  EXPECT_EQ(shot->GetPixel(99, 24), kRed);
  EXPECT_EQ(shot->GetPixel(50, 25), kGreen);
  EXPECT_EQ(shot->GetPixel(99, 49), kGreen);
  EXPECT_EQ(TextureAndScreenUtility::photoFilePath, (folder.cache() / "bands.png").string());
  EXPECT_EQ(folder.files(), std::vector<std::string>{"bands.png"});
}

TEST_F(ScreenShotRoutineTest, WideScreenCapturesAnOpaqueSquareOfHeightOver177) {
  engine::Screen::SetResolution(1080, 1920);
  // The side is 1920 / 1.77 = 1084.7, cut to 1084. That is 4 more than the screen is wide, so the
  // centred square reaches 2 columns past each side. Column 0 is therefore off screen and expected
  // black, and column 2 is the first one on it.
  host.StartRoutine(TextureAndScreenUtility::ScreenShotRoutine(Recording(), {}, "unused", 0, 1.0f,
                                                               0.0f, nullptr, false));
  w.Frames(2);
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->width(), 1084);
  EXPECT_EQ(shot->height(), 1084);
  EXPECT_EQ(shot->GetPixel(0, 500), Color::black()) << "left of the screen";
  EXPECT_EQ(shot->GetPixel(2, 0).a, 1.0f);
  EXPECT_TRUE(folder.files().empty());
}

TEST_F(ScreenShotRoutineTest, ObserverMayDestroyTheHost) {
  auto observer = Recording();
  // The host is destroyed while its own routine is delivering the image. The routine must not need
  // the host after that, because completion still has to be reported.
  observer.onNext = [this](std::shared_ptr<Texture>) {
    events.push_back("image");
    engine::DestroyNow(host.sceneObject());
  };
  // The reference is taken beforehand, as the host itself may not be touched once it is destroyed;
  // the reference then turns false.
  engine::Ref<engine::SceneObject> hostObject(&host.sceneObject());
  host.StartRoutine(
      TextureAndScreenUtility::ScreenShotRoutine(observer, {}, "x", 0, 1.0f, 0.0f, nullptr, false));
  w.Frames(3);
  EXPECT_EQ(events, (std::vector<std::string>{"image", "completed"}));
  EXPECT_FALSE(hostObject);
}

TEST_F(ScreenShotRoutineTest, RefusesBadNumbersAndNamesAtOnce) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* name;
    float ratio, delay;
    bool write;
  };
  // A delay has to be finite, a ratio finite and above zero, and a name plain if a file will be
  // written. NaN needs a check of its own because every ordered comparison with it is false.
  const Case cases[] = {{"ok", 1, nan, false}, {"ok", 1, inf, false}, {"ok", nan, 0, false},
                        {"ok", 0, 0, false},   {"ok", -1, 0, false},  {"ok", inf, 0, false},
                        {"../up", 1, 0, true}};
  for (const Case& c : cases) {
    // The call itself must throw. No routine is started here, so a check made only once the
    // routine runs would go unnoticed.
    EXPECT_THROW(TextureAndScreenUtility::ScreenShotRoutine(Recording(), {}, c.name, 0, c.ratio,
                                                            c.delay, nullptr, c.write),
                 engine::ArgumentError)
        << c.name << " " << c.ratio << " " << c.delay;
  }
  host.StartRoutine(TextureAndScreenUtility::ScreenShotRoutine(Recording(), {}, "../up", 0, 1, -1,
                                                               nullptr, false));
  w.Frames(2);
  EXPECT_EQ(events, (std::vector<std::string>{"image", "completed"}))
      << "the name matters only when writing; a negative delay is no wait";
}

}  // namespace
