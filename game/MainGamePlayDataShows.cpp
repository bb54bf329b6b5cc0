// The finish shows: the winner's hop, the friends to the stands and, on a win, fired into popcorn.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Errors.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "game/Friend.h"
#include "game/MainGamePlayData.h"
#include "game/Player.h"
#include "game/StageSectionEnding.h"
#include "game/VCamList.h"

namespace game {

namespace {

constexpr engine::Vector3 kRunnerTurn{0.0f, 120.0f, 0.0f};
constexpr engine::Vector3 kLoserTurn{0.0f, 165.0f, 0.0f};
constexpr engine::Vector3 kFriendTurn{0.0f, 145.0f, 0.0f};
constexpr float kHopHeight = 3.0f;
// Shared by the runner's move, turn and height tweens, so the three end together.
constexpr float kShowMove = 1.0f;
constexpr float kStandDelayPerSlot = 0.2f;
constexpr float kFireMove = 0.7f;
constexpr float kPopInterval = 0.15f;

template <class T>
T& Require(const engine::Ref<T>& reference, const char* what) {
  if (!reference) throw engine::NullReferenceError(std::string("the finish show needs ") + what);
  return *reference;
}

// Tween callbacks call this later, when the friend or its state machine may be gone; it then does
// nothing.
void Play(const engine::Ref<Friend>& buddy, const char* state) {
  if (buddy && buddy->stateMachine) buddy->stateMachine->Play(state);
}

// Seconds after the fire phase starts at which friend `a` (from 1) takes off.
float FireDelay(int a) {
  // Friend 1 takes off at 0.35 s, friend 2 at 1.1 s and friend 3 at 1.85 s. The step of 0.75 s is
  // longer than the 0.7 s flight, so each friend lands before the next takes off.
  return static_cast<float>(a) * 0.35f + static_cast<float>(a - 1) * 0.4f;
}

}  // namespace

StageSectionEnding& MainGamePlayData::Ending() const {
  return Require(currentEndSection, "the finish section");
}

void MainGamePlayData::FollowNone(const std::vector<engine::Ref<Friend>>& friends) {
  for (const engine::Ref<Friend>& buddy : friends) {
    if (buddy) buddy->Follow(false);
  }
}

// Runs the winning show in time order: the hop starts, the friends set off 0.35 s later, and the
// firing begins 1 s after that. It ends 1.5 s after the firing is over, or early on a quit.
engine::Enumerator MainGamePlayData::EndingShow() {
  VCamList::Instance().SetMainCam(VCamList::Type::endingCam);
  ChangePage("ResultShow");
  showFriends_.clear();
  // Copied into a member, so the show keeps its friends even if the player is destroyed meanwhile.
  if (player) showFriends_.assign(player->friendList.begin(), player->friendList.end());
  FollowNone(showFriends_);
  Player::SetIsCanMove(false);
  if (player) RunnerHop(*player);
  co_yield Sleep(0.35f);
  if (Quitting()) co_return;
  SendFriendsToStands(showFriends_);
  co_yield Sleep(1.0f);
  if (Quitting()) co_return;
  FireFriends(showFriends_);
  while (FiringUnderWay() && !Quitting()) co_yield nullptr;
  co_yield Sleep(1.5f);
}

// Not a routine: it starts the tweens and returns, leaving them to play on. The AI runner takes
// the winner's hop and its friends go to the stands, but they are not fired.
void MainGamePlayData::EndingFailShow() {
  if (player) {
    player->SetAnimation("Sad");
    engine::Tweens::Rotate(Require(player->characterViewRoot, "the runner's view root"), kLoserTurn,
                           kShowMove)
        .SetEase(engine::Ease::OutCubic);
  }
  showFriends_.clear();
  if (aiPlayer) showFriends_.assign(aiPlayer->friendList.begin(), aiPlayer->friendList.end());
  FollowNone(showFriends_);
  Player::SetIsCanMove(false);
  if (!aiPlayer) return;
  RunnerHop(*aiPlayer);
  SendFriendsToStands(showFriends_);
}

void MainGamePlayData::RunnerHop(Player& runner) {
  // Resolved before anything starts, so a missing finish or landing place raises an error with the
  // runner untouched.
  const engine::Vector3 landing = Require(Ending().playerPos, "playerPos").position();
  engine::Transform& view = Require(runner.characterViewRoot, "the runner's view root");
  runner.SetAnimation("Jump");
  // The runner's own transform travels to the landing place while its view root takes the height
  // and the turn, so no two tweens drive the same transform's position.
  engine::Tweens::Move(runner.transform(), landing, kShowMove);
  engine::Tweens::LocalRotate(view, kRunnerTurn, kShowMove);
  // The runner may be destroyed before the hop ends, for example by the next lobby entry, so the
  // callback checks a Ref instead of keeping a bare reference.
  const engine::Ref<Player> self(&runner);
  engine::Tweens::LocalMoveY(view, kHopHeight, kShowMove).SetEase(jumpCurve).OnComplete([self] {
    if (self) self->SetAnimation("Dance");
  });
}

void MainGamePlayData::SendFriendsToStands(const std::vector<engine::Ref<Friend>>& friends) {
  if (friends.empty()) return;
  const StageSectionEnding& ending = Ending();
  // An empty list would make the last index -1, and clamp needs a lower bound that is not above
  // the upper one.
  if (ending.friendPos.empty()) throw engine::NullReferenceError("the finish has no friendPos");
  const int n = static_cast<int>(friends.size());
  const int last = static_cast<int>(ending.friendPos.size()) - 1;
  for (int j = 0; j < n; ++j) {
    const engine::Ref<Friend>& buddy = friends[static_cast<std::size_t>(j)];
    if (!buddy) continue;
    // With 3 friends, the first goes to slot 2 after 0.4 s, the second to slot 1 after 0.2 s and
    // the third to slot 0 at once. With 7 friends and 5 slots, the first two have s = 6 and 5 and
    // share slot 4, but keep their own delays of 1.2 s and 1 s.
    const int s = n - 1 - j;
    const engine::Transform& slot =
        Require(ending.friendPos[static_cast<std::size_t>(std::clamp(s, 0, last))], "friendPos");
    // The turn has no delay, so a friend faces its new way while it still waits to jump.
    engine::Tweens::LocalRotate(buddy->transform(), kFriendTurn, kShowMove)
        .SetEase(engine::Ease::OutCubic);
    engine::Tweens::Move(buddy->transform(), slot.position(), kShowMove)
        .SetDelay(static_cast<float>(s) * kStandDelayPerSlot)
        .OnStart([buddy] { Play(buddy, "Jump"); })
        .OnComplete([buddy] { Play(buddy, "Dance"); });
  }
}

// Resets the state that FiringUnderWay and FriendFired read, then starts one delayed flight per
// friend. Without friends the show is marked ended at once, so EndingShow does not wait.
void MainGamePlayData::FireFriends(const std::vector<engine::Ref<Friend>>& friends) {
  fireTweens_.clear();
  firedCount_ = 0;
  showEnded_ = friends.empty();
  if (friends.empty()) return;
  const engine::Vector3 target = Require(Ending().firePos, "firePos").position();
  const int n = static_cast<int>(friends.size());
  const engine::Ref<MainGamePlayData> self(this);
  // A landing belongs to this finish: after a quit, the next lobby's track has one of its own.
  const engine::Ref<StageSectionEnding> finish = currentEndSection;
  // Counted from 1 because the number serves both as the place in the take-off order and as the
  // count handed to the finish on landing.
  for (int a = 1; a <= n; ++a) {
    const engine::Ref<Friend>& buddy = friends[static_cast<std::size_t>(a - 1)];
    if (!buddy) continue;
    fireTweens_.push_back(engine::Tweens::Move(buddy->transform(), target, kFireMove)
                              .SetDelay(FireDelay(a))
                              .OnStart([buddy] { Play(buddy, "Jump"); })
                              .OnComplete([self, finish, a, n] {
                                if (self) self->FriendFired(finish, a, n);
                              }));
  }
}

void MainGamePlayData::FriendFired(const engine::Ref<StageSectionEnding>& finish, int a, int n) {
  if (finish != currentEndSection) return;
  // Tested before the count is raised: with 3 friends, the third landing finds a count of 2 and
  // ends the show.
  if (firedCount_ >= n - 1) showEnded_ = true;
  // Two unset references compare equal above, so the finish can still be null here.
  if (StageSectionEnding* ending = finish.get()) {
    ending->ShowMuiltipleCount(a);
    ending->PopManyCorn(a, kPopInterval, 0.0f);
  }
  ++firedCount_;
}

// If every friend was already gone when the firing started, the tween list is empty and the show
// ends although showEnded_ is still false.
bool MainGamePlayData::FiringUnderWay() const {
  // A friend destroyed in flight never lands: the show then ends once the others have.
  return !showEnded_ && std::any_of(fireTweens_.begin(), fireTweens_.end(),
                                    [](const engine::Tween& fire) { return fire.IsActive(); });
}

}  // namespace game
