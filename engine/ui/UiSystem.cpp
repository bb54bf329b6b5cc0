/*
 * Queues size notices and layout rebuilds as they are requested and drains both in rounds, since a
 * notice can mark a layout and a layout can change a size. A flag on each rectangle keeps it from
 * entering a queue twice, and is cleared before the callbacks run so that they can queue it again.
 * Queues hold Refs that are tested before use, because a callback may destroy objects. The list of
 * canvases also sets how much room the draw and hit orders reserve.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/IRectSizeListener.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

bool HasController(const SceneObject& object) {
  for (const auto& component : object.components()) {
    if (dynamic_cast<ILayoutController*>(component.get()) != nullptr && component->enabled()) {
      return true;
    }
  }
  return false;
}

// Lists a parent's controllers before its children's and does not descend into an inactive object.
// Disabled controllers are listed too; RunPass decides just before each call.
void CollectControllers(const SceneObject& object, std::vector<Ref<Component>>& out) {
  if (!object.activeSelf()) return;
  for (const auto& component : object.components()) {
    if (dynamic_cast<ILayoutController*>(component.get()) != nullptr) {
      out.emplace_back(component.get());
    }
  }
  for (const auto& child : object.children()) CollectControllers(*child, out);
}

}  // namespace

UiSystem& UiSystem::Get() {
  return World::Get().GetOrAddSystem<UiSystem>();
}

// Adds the system if the World has none yet, unlike Existing, which only looks.
UiSystem* UiSystem::Find() {
  World* world = World::Current();
  return world != nullptr ? &world->GetOrAddSystem<UiSystem>() : nullptr;
}

UiSystem* UiSystem::Existing() {
  World* world = World::Current();
  return world != nullptr ? world->FindSystem<UiSystem>() : nullptr;
}

void UiSystem::QueueSizeNotice(RectTransform& rect) {
  if (rect.noticeQueued_) return;
  rect.noticeQueued_ = true;
  notices_.emplace_back(&rect);
}

// The walk goes on to the root instead of stopping at the first controller, so the last match is
// the outermost. With enabled controllers on a page and on a list inside it, marking a list item
// queues the page, and marking a second item adds nothing.
void UiSystem::MarkForRebuild(RectTransform& rect) {
  RectTransform* target = &rect;
  for (RectTransform* up = rect.parentRectTransform(); up != nullptr;
       up = up->parentRectTransform()) {
    if (HasController(up->sceneObject())) target = up;
  }
  if (target->rebuildQueued_) return;
  target->rebuildQueued_ = true;
  rebuilds_.emplace_back(target);
}

void UiSystem::RebuildNow(RectTransform& rect) {
  if (passScratch_.size() <= static_cast<std::size_t>(passDepth_)) passScratch_.emplace_back();
  std::vector<Ref<Component>>& controllers = passScratch_[static_cast<std::size_t>(passDepth_)];
  ++passDepth_;
  RunPass(rect, true, controllers);
  RunPass(rect, false, controllers);
  --passDepth_;
}

void UiSystem::RunPass(RectTransform& rect, bool horizontal,
                       std::vector<Ref<Component>>& controllers) {
  // Collected anew for each pass, so the vertical pass sees what the horizontal one added or
  // removed.
  controllers.clear();
  CollectControllers(rect.sceneObject(), controllers);
  World::HookScope scope(World::Get());
  for (std::size_t i = 0; i < controllers.size(); ++i) {
    Component* component = controllers[i].get();
    // An earlier controller in this pass may have destroyed, disabled or deactivated this one.
    if (component == nullptr || !component->isActiveAndEnabled()) continue;
    auto& controller = dynamic_cast<ILayoutController&>(*component);
    Lifecycle::Guarded(*component, [&] {
      if (horizontal) {
        controller.SetLayoutHorizontal();
      } else {
        controller.SetLayoutVertical();
      }
    });
  }
}

UiSystem::UiSystem() {
  canvases_.reserve(kReservedSortGroups);
  for (auto* queue : {&notices_, &sending_, &rebuilds_, &rebuilding_}) {
    queue->reserve(kReservedQueue);
  }
  drawOrder_.Reserve(kReservedSortGroups, kReservedDepth);
  hitOrder_.Reserve(kReservedSortGroups, kReservedDepth);
}

void UiSystem::AddCanvas(Canvas& canvas) {
  const Ref<Canvas> ref(&canvas);
  if (std::find(canvases_.begin(), canvases_.end(), ref) != canvases_.end()) return;
  canvases_.push_back(ref);
  std::size_t depth = 0;
  // Counts the objects above the canvas: 0 for one without a parent. The deepest value only grows,
  // so the reserved room never shrinks when a canvas goes.
  for (const SceneObject* at = canvas.sceneObject().parentObject(); at != nullptr;
       at = at->parentObject()) {
    ++depth;
  }
  deepestCanvas_ = std::max(deepestCanvas_, depth);
  drawOrder_.Reserve(canvases_.size(), deepestCanvas_);
  hitOrder_.Reserve(canvases_.size(), deepestCanvas_);
}

void UiSystem::RemoveCanvas(Canvas& canvas) {
  const Ref<Canvas> ref(&canvas);
  std::erase_if(canvases_, [&](const Ref<Canvas>& item) { return item == ref || !item; });
}

void UiSystem::Layout() {
  FitRootCanvases({static_cast<float>(screen_.width()), static_cast<float>(screen_.height())});
  // Both steps run in every round, and the first round that finds both queues empty ends the loop.
  // Notices go first so that a layout marked by one is rebuilt in the same round. After 8 rounds,
  // what is still queued waits for the next call, so layouts that keep changing each other cannot
  // hang the frame.
  for (int round = 0; round < kMaximumLayoutRounds; ++round) {
    const bool noticed = SendSizeNotices();
    const bool rebuilt = RebuildMarked();
    if (!noticed && !rebuilt) return;
  }
}

void UiSystem::FitRootCanvases(Vector2 size) {
  for (std::size_t i = 0; i < canvases_.size(); ++i) {
    Canvas* canvas = canvases_[i].get();
    if (canvas != nullptr && canvas->isActiveAndEnabled()) canvas->FitToScreen(size);
  }
}

bool UiSystem::SendSizeNotices() {
  if (notices_.empty()) return false;
  // Listeners may queue notices while this list is being read; those land in notices_ and go out
  // in the next round.
  sending_.swap(notices_);
  notices_.clear();
  World::HookScope scope(World::Get());
  for (const Ref<RectTransform>& ref : sending_) {
    RectTransform* rect = ref.get();
    if (rect == nullptr) continue;
    rect->noticeQueued_ = false;
    const SceneObject& object = rect->sceneObject();
    // The component list is indexed and its size read again each time, as a listener may add or
    // remove components.
    for (std::size_t i = 0; i < object.components().size(); ++i) {
      Component* component = object.components()[i].get();
      auto* listener = dynamic_cast<IRectSizeListener*>(component);
      if (listener == nullptr || !component->isActiveAndEnabled()) continue;
      const Ref<Component> alive(component);
      Lifecycle::Guarded(*component, [&] { listener->OnRectSizeChanged(); });
      // `object` belongs to the rectangle, so it is read again only if both the listener's
      // component and the rectangle still exist.
      if (!alive || rect != ref.get()) break;
    }
  }
  sending_.clear();
  return true;
}

bool UiSystem::RebuildMarked() {
  if (rebuilds_.empty()) return false;
  rebuilding_.swap(rebuilds_);
  rebuilds_.clear();
  // All flags are cleared before the first rebuild, so a controller that marks a rectangle of this
  // same batch gets it queued for the next round. Rectangles that are gone or inactive are dropped
  // without a rebuild.
  for (const Ref<RectTransform>& ref : rebuilding_) {
    if (RectTransform* rect = ref.get()) rect->rebuildQueued_ = false;
  }
  for (const Ref<RectTransform>& ref : rebuilding_) {
    RectTransform* rect = ref.get();
    if (rect != nullptr && rect->isActiveAndEnabled()) RebuildNow(*rect);
  }
  rebuilding_.clear();
  return true;
}

}  // namespace engine
