#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/core/Ref.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/ScreenState.h"
#include "engine/ui/UiDrawOrder.h"

namespace engine {

class Canvas;
class Component;
class RectTransform;
class World;

// The UI's part of the frame. In the layout phase: root layers are fitted to the screen,
// size-change notices go out, then the marked layouts are rebuilt (horizontal pass, then
// vertical), repeating while a pass changes sizes again. It also holds the screen and the
// enabled drawing layers.
class UiSystem : public IFrameSystem {
 public:
  UiSystem();

  // The current World's system (InvalidOperationError without a World).
  static UiSystem& Get();
  // The current World's system, or nullptr without a World.
  static UiSystem* Find();
  // The current World's system if it has one already.
  static UiSystem* Existing();

  ScreenState& screen() { return screen_; }

  // The size-change notice goes out in the next layout phase (once however often it changed).
  void QueueSizeNotice(RectTransform& rect);
  // The layout of the outermost layout controller around `rect` is rebuilt in the next layout
  // phase.
  void MarkForRebuild(RectTransform& rect);
  // Runs the horizontal then the vertical layout pass over `rect`'s subtree now.
  void RebuildNow(RectTransform& rect);

  // Lists an enabled drawing layer, with room for it in the draw and hit orders.
  void AddCanvas(Canvas& canvas);
  void RemoveCanvas(Canvas& canvas);
  // Enabled drawing layers, in the order they were enabled (gone ones skipped by callers).
  const std::vector<Ref<Canvas>>& canvases() const { return canvases_; }

  // Storage the draw list and the hit tester reuse from frame to frame.
  UiDrawOrder& drawOrder() { return drawOrder_; }
  UiDrawOrder& hitOrder() { return hitOrder_; }
  std::vector<UiVertex>& vertexScratch() { return vertexScratch_; }
  std::vector<std::uint32_t>& indexScratch() { return indexScratch_; }

  // Fits the root layers to a screen of that many pixels.
  void FitRootCanvases(Vector2 screenSize);
  // Fits the root layers, sends the notices and rebuilds what was marked.
  void Layout();
  void OnLayout() override { Layout(); }

 private:
  static constexpr int kMaximumLayoutRounds = 8;
  // The draw and hit orders' first room: pages, overlays and their nested layers.
  static constexpr std::size_t kReservedSortGroups = 16;
  static constexpr std::size_t kReservedDepth = 12;
  // Room for the layouts and size notices a page change queues in one frame; each queue swaps
  // with its pass list, so both keep it.
  static constexpr std::size_t kReservedQueue = 256;

  // True when any notice went out.
  bool SendSizeNotices();
  // True when any layout ran.
  bool RebuildMarked();
  void RunPass(RectTransform& rect, bool horizontal, std::vector<Ref<Component>>& controllers);

  ScreenState screen_;
  std::vector<Ref<RectTransform>> notices_;
  std::vector<Ref<RectTransform>> sending_;
  std::vector<Ref<RectTransform>> rebuilds_;
  std::vector<Ref<RectTransform>> rebuilding_;
  std::vector<std::vector<Ref<Component>>> passScratch_;
  int passDepth_ = 0;
  std::vector<Ref<Canvas>> canvases_;
  std::size_t deepestCanvas_ = kReservedDepth;  // levels below its scene
  UiDrawOrder drawOrder_;
  UiDrawOrder hitOrder_;
  std::vector<UiVertex> vertexScratch_;
  std::vector<std::uint32_t> indexScratch_;
};

}  // namespace engine
