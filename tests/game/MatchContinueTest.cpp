/*
 * Drives the question whether to continue after a failed match and checks the answer it passes on.
 * A recording message box stores what it was asked, including the callbacks, so a test can play
 * the player's part by clicking, closing or destroying the box. The question's routine is stepped
 * by hand beside the world's own frames. It waits for the box to finish showing and then for an
 * answer, which ends up both in the fixture's Answer and in the static isContinueResult.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/routine/Enumerator.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/SceneObject.h"
#include "framework/IReturn.h"
#include "framework/Routine.h"
#include "game/MainGamePlayData.h"
#include "game/ui/IMessageBox.h"
#include "tests/game/support/MatchWorld.h"
#include "tests/support/LogCapture.h"

namespace {

using game::BtnColor;
using game::BtnLayout;
using game::BtnWrapper;

// What the message box was asked.
struct Request {
  std::string title;
  std::string content;
  std::vector<BtnWrapper> buttons;
  // This, the layout and closeOnAny start out opposite to what the test expects, so a request that
  // was never filled in can't pass.
  bool hasSprite = true;
  BtnLayout layout = BtnLayout::Horizon;
  std::function<void()> autoClose;
  bool closeOnAny = false;
};

// A message box that keeps the request and takes 12 frames to show.
class RecordingMessageBox : public engine::Component, public game::IMessageBox {
 public:
  // Overwrites the whole request through the pointer, which therefore has to be set before the
  // question is asked. The buttons and the close callback are moved in, so they can be called long
  // after this returns.
  engine::RoutineHandle ShowMessage(const std::string& title, const std::string& content,
                                    std::vector<BtnWrapper> btns, const engine::Sprite* sprite,
                                    BtnLayout layuot, std::function<void()> OnAutoClose,
                                    bool CloseOnAnyBtnClick) override {
    *request = Request{title,
                       content,
                       std::move(btns),
                       sprite != nullptr,
                       layuot,
                       std::move(OnAutoClose),
                       CloseOnAnyBtnClick};
    // Stays true until a test clears it; clicking a stored button runs its callback but doesn't
    // close this box.
    showing = true;
    return StartRoutine(Showing());
  }
  bool IsShowing() const override { return showing; }

  // Static, so the routine uses nothing of the component and its length is fixed at 12 yields.
  static engine::Enumerator Showing() {
    for (int frame = 0; frame < 12; ++frame) co_yield nullptr;
  }

  // Points into the fixture, which owns the request, so what was asked can still be read after the
  // box is destroyed.
  Request* request = nullptr;
  bool showing = false;
};

struct Answer : fw::IReturn<bool> {
  void Accept(bool value) override { answer = value ? 1 : 0; }
  int answer = -1;
};

// How the player answers the question.
struct Reply {
  const char* name;
  std::function<void(RecordingMessageBox&, const Request&)> act;
  int expected;
};

class MatchContinueTest : public ::testing::TestWithParam<Reply> {
 protected:
  // Runs on to the lobby's page, so the page is in before the question is asked.
  MatchContinueTest() {
    world.Start();
    world.RunUntilPage("Welcome_P1");
  }
  // Runs the continue question as a block, one step a frame, until it answers.
  bool Ask(const std::function<void()>& everyFrame = {}) {
    // Kept in the fixture, so the routine and the answer it reports to outlive this call.
    routine = std::make_unique<fw::Routine>(world.data().OnContinueFlow(answer));
    return world.RunUntil(
        [&] {
          routine->Resume(GameWorld::kFrameTime);
          // Called after the routine's step, so what it changes is first seen by the question on
          // the next frame.
          if (everyFrame) everyFrame();
          return routine->Finished();
        },
        5.0);
  }
  // Has to be called before the question is asked, because the flow looks for a message box in the
  // scene and answers no without one.
  RecordingMessageBox& Box() {
    auto& box = engine::SceneObject::Create("MessageBox").AddComponent<RecordingMessageBox>();
    box.request = &request;
    return box;
  }

  LogCapture log;
  MatchWorld world;
  Answer answer;
  Request request;
  std::unique_ptr<fw::Routine> routine;
};

TEST_P(MatchContinueTest, TheQuestionAsksThroughTheMessageBoxAndPassesOnTheAnswer) {
  RecordingMessageBox& box = Box();
  int frames = 0;
  ASSERT_TRUE(Ask([&] {
    // By frame 20 the 12 frames of showing are over, so the reply meets a question that is already
    // waiting for its answer.
    if (++frames == 20) GetParam().act(box, request);
  }));
  EXPECT_EQ(request.title, "Title");
  EXPECT_EQ(request.content, "Continue?");
  EXPECT_FALSE(request.hasSprite);
  EXPECT_EQ(request.layout, BtnLayout::Vertical);
  EXPECT_TRUE(request.closeOnAny);
  ASSERT_EQ(request.buttons.size(), 2u);
  EXPECT_EQ(request.buttons[0].text, "Yes");
  EXPECT_EQ(request.buttons[0].color, BtnColor::Success);
  EXPECT_TRUE(request.buttons[0].interactable);
  EXPECT_EQ(request.buttons[1].text, "No");
  EXPECT_EQ(request.buttons[1].color, BtnColor::Warning);
  EXPECT_TRUE(request.buttons[1].interactable);
  EXPECT_EQ(answer.answer, GetParam().expected);
  // The stored result is optional, and an empty one equals neither true nor false, so this also
  // proves that an answer was recorded.
  EXPECT_EQ(game::MainGamePlayData::isContinueResult, GetParam().expected == 1);
}

// Only the first button means yes. Closing by callback, a box that stops showing and a box that is
// destroyed all have to end the question with no, or the match would wait for ever.
INSTANTIATE_TEST_SUITE_P(
    Replies, MatchContinueTest,
    ::testing::Values(
        Reply{"Yes", [](RecordingMessageBox&, const Request& r) { r.buttons[0].OnClick(); }, 1},
        Reply{"No", [](RecordingMessageBox&, const Request& r) { r.buttons[1].OnClick(); }, 0},
        Reply{"ClosedByItself", [](RecordingMessageBox&, const Request& r) { r.autoClose(); }, 0},
        Reply{"ClosedFromElsewhere",
              [](RecordingMessageBox& box, const Request&) { box.showing = false; }, 0},
        Reply{"BoxGone",
              [](RecordingMessageBox& box, const Request&) { engine::Destroy(box.sceneObject()); },
              0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MatchContinueTest, TheQuestionWaitsForTheBoxToShowAndThenForAnAnswer) {
  Box();
  routine = std::make_unique<fw::Routine>(world.data().OnContinueFlow(answer));
  for (int frame = 0; frame < 60; ++frame) {
    // The step moves the question on and the frame after it moves the box's own showing routine;
    // with only one of them the question couldn't get past the box.
    routine->Resume(GameWorld::kFrameTime);
    world.Frames(1);
  }
  EXPECT_FALSE(routine->Finished()) << "no answer yet";
  // The field is static, so a value kept from an earlier question would show up here.
  EXPECT_FALSE(game::MainGamePlayData::isContinueResult.has_value());
  request.buttons[0].OnClick();
  // One step after the click is enough, as the question was already waiting for the answer.
  routine->Resume(GameWorld::kFrameTime);
  EXPECT_TRUE(routine->Finished());
  EXPECT_EQ(answer.answer, 1);
}

TEST_F(MatchContinueTest, WithoutAMessageBoxTheAnswerIsNo) {
  ASSERT_TRUE(Ask());
  EXPECT_EQ(answer.answer, 0);
  // The missing box is reported once and doesn't stop the question, which still finishes with its
  // answer.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

}  // namespace
