/*
 * Turns a list of steps into one sequence of tweens. Play resolves the targets, kills the sequence
 * of an earlier play, then makes a tween for each step and places it on the new timeline in list
 * order. If a step is refused, what was built so far is killed and the error passed on. The
 * finished sequence is stored in the component, so that the destroy hook can stop it.
 */
#include "engine/tween/TweenPlayer.h"

#include "engine/core/Errors.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

Tween Make(const TweenStep& step, Transform& target) {
  switch (step.property) {
    case TweenProperty::Position:
      return Tweens::Move(target, step.value, step.duration);
    case TweenProperty::LocalPosition:
      return Tweens::LocalMove(target, step.value, step.duration);
    case TweenProperty::LocalScale:
      return Tweens::Scale(target, step.value, step.duration);
    case TweenProperty::Rotation:
      return Tweens::Rotate(target, step.value, step.duration);
    case TweenProperty::LocalRotation:
      return Tweens::LocalRotate(target, step.value, step.duration);
    case TweenProperty::PunchScale:
      return Tweens::PunchScale(target, step.value, step.duration);
    case TweenProperty::PunchPosition:
      return Tweens::PunchPosition(target, step.value, step.duration);
  }
  throw ArgumentError("unknown tween property");
}

// Every step's target, checked before anything is made.
std::vector<Transform*> Targets(const std::vector<TweenStep>& steps) {
  std::vector<Transform*> targets;
  for (const TweenStep& step : steps) {
    SceneObject* object = step.target.get();
    if (object == nullptr) throw ArgumentError("a tween step has no target");
    targets.push_back(&object->transform());
  }
  return targets;
}

}  // namespace

// The sequence and the completion count keep their defaults, so a copy starts idle at 0.
TweenPlayer::TweenPlayer(const TweenPlayer& other)
    : Component(other), steps(other.steps), playOnStart(other.playOnStart) {}

void TweenPlayer::Play() {
  const std::vector<Transform*> targets = Targets(steps);
  sequence_.Kill();
  Sequence sequence = Tweens::NewSequence();
  Tween tween;
  try {
    for (std::size_t i = 0; i < steps.size(); ++i) {
      const TweenStep& step = steps[i];
      tween = Make(step, *targets[i]);
      tween.SetDelay(step.delay).SetEase(step.ease);
      switch (step.placement) {
        case SequencePlacement::Append:
          sequence.Append(tween);
          break;
        case SequencePlacement::Join:
          sequence.Join(tween);
          break;
        case SequencePlacement::Insert:
          sequence.Insert(step.at, tween);
          break;
      }
    }
  } catch (...) {
    // Nothing of a refused play keeps running, in the sequence or on its own.
    tween.Kill();
    // Takes the items already added with it. The tween is killed separately because it may have
    // been made but not yet added.
    sequence.Kill();
    throw;
  }
  // The callback holds this component's address, so the sequence must not outlive it; OnDestroyed
  // kills it without completing, which does not run this.
  sequence.OnComplete([this] { ++completions_; });
  sequence_ = sequence;
}

void TweenPlayer::OnStart() {
  if (playOnStart) Play();
}

void TweenPlayer::OnDestroyed() {
  sequence_.Kill();
}

}  // namespace engine
