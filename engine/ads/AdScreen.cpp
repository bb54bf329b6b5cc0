/*
 * Draws the running ad with scene objects and keeps them in step with the agent by polling it.
 * Update reads the agent's state, builds the layer when there is none yet, and after that only
 * toggles the root and refreshes the countdown and the button. Control goes back through the close
 * button, whose click calls CloseAd; the layer is hidden by the next Update that finds no ad
 * showing.
 */
#include "engine/ads/AdScreen.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "engine/ads/AdAgent.h"
#include "engine/core/World.h"
#include "engine/math/Color.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicHitTester.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

const Color kBackdrop{0.08f, 0.09f, 0.16f, 1.0f};
const Color kCloseColour{0.92f, 0.92f, 0.95f, 1.0f};

// Anchors are fractions of the parent: {0.1, 0.3} to {0.9, 0.42} covers 80% of its width and 12%
// of its height. Size delta and position are zeroed so that the anchors alone decide the
// rectangle.
RectTransform& Child(const std::string& name, RectTransform& parent, Vector2 anchorMin,
                     Vector2 anchorMax) {
  SceneObject& object = SceneObject::Create(name);
  auto& rect = object.AddComponent<RectTransform>();
  rect.SetParent(&parent, false);
  rect.SetAnchorMin(anchorMin);
  rect.SetAnchorMax(anchorMax);
  rect.SetSizeDelta({0.0f, 0.0f});
  rect.SetAnchoredPosition({0.0f, 0.0f});
  return rect;
}

Text& Label(RectTransform& rect, const std::string& text, float size, Color colour) {
  auto& label = rect.sceneObject().AddComponent<Text>();
  label.SetText(text);
  label.SetFontSize(size);
  label.SetAlignment(TextAnchor::MiddleCenter);
  label.SetColor(colour);
  // Keeps the text out of hit testing, so a tap on the "X" lands on the close button's own image.
  label.SetRaycastTarget(false);
  return label;
}

}  // namespace

void AdScreen::Build() {
  SceneObject& root = SceneObject::Create("Advertisement");
  auto& rootRect = root.AddComponent<RectTransform>();
  auto& canvas = root.AddComponent<Canvas>();
  canvas.SetOverrideSorting(true);
  canvas.SetSortingOrder(kSortingOrder);
  root.AddComponent<GraphicHitTester>();
  World::Get().scenes().KeepAcrossLoads(root);

  // The backdrop takes every pointer, so nothing below can be tapped during the ad.
  auto& backdrop = Child("Backdrop", rootRect, {0, 0}, {1, 1}).sceneObject().AddComponent<Image>();
  backdrop.SetColor(kBackdrop);
  title_ = &Label(Child("Title", rootRect, {0.1f, 0.45f}, {0.9f, 0.6f}), "Advertisement", 96.0f,
                  Color{1, 1, 1, 1});
  countdown_ = &Label(Child("Countdown", rootRect, {0.1f, 0.3f}, {0.9f, 0.42f}), "", 120.0f,
                      Color{1.0f, 0.8f, 0.2f, 1.0f});

  RectTransform& closeRect = Child("Close", rootRect, {0.82f, 0.9f}, {0.97f, 0.98f});
  auto& closeImage = closeRect.sceneObject().AddComponent<Image>();
  closeImage.SetColor(kCloseColour);
  auto& close = closeRect.sceneObject().AddComponent<Button>();
  close.SetTargetGraphic(&closeImage);
  // Captures nothing and looks the agent up at the click, so the listener holds no pointer to this
  // screen.
  close.onClick().AddListener([] { AdAgent::Instance().CloseAd(); });
  Label(Child("Label", closeRect, {0, 0}, {1, 1}), "X", 72.0f, kBackdrop);
  close_ = &close;
  root_ = &root;
}

void AdScreen::Update(const AdAgent& agent) {
  const bool showing = agent.showing() != AdAgent::Showing::None;
  if (!showing) {
    if (root_ && root_->activeSelf()) root_->SetActive(false);
    return;
  }
  if (!root_) Build();
  if (!root_->activeSelf()) root_->SetActive(true);
  const float left = agent.remainingSeconds();
  // Whole seconds, rounded up; printed from the float, as a long ad would overflow an int.
  std::string count;
  if (left > 0.0f) {
    // With 2.1 seconds left this prints "3". The largest finite float has 39 digits, so the buffer
    // holds it with its terminator.
    std::array<char, 48> digits{};
    std::snprintf(digits.data(), digits.size(), "%.0f", std::ceil(static_cast<double>(left)));
    count = digits.data();
  }
  // Sets the text only when it differs, which is about once a second rather than every frame.
  if (countdown_ && countdown_->text() != count) countdown_->SetText(count);
  // Tests the same value as the countdown, so the button unlocks in the very update that empties
  // the text.
  if (close_ && close_->interactable() != (left <= 0.0f)) close_->SetInteractable(left <= 0.0f);
}

bool AdScreen::visible() const {
  return root_ && root_->activeInHierarchy();
}

Button* AdScreen::closeButton() const {
  return close_.get();
}

// Also empty before the first Build, so an empty result alone does not mean that an ad may be
// closed.
std::string AdScreen::countdownText() const {
  return countdown_ ? countdown_->text() : std::string();
}

}  // namespace engine
