/*
 * Turns each frame's pointer and key input into calls on the listener interfaces of scene objects.
 * OnEvents handles the pointers one by one, closes the tracks of pointers that are gone, then
 * sends keys to the selected object. For each pointer the object under it is found first; hover,
 * press, held, release and scroll follow in that order. A PointerTrack carries what must last
 * between frames: the objects the pointer is over and the targets chosen at the press. Calls go
 * out through Send, which logs a listener's exception and goes on.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <exception>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicHitTester.h"
#include "engine/ui/Selectable.h"

namespace engine {
namespace {

// Room set aside up front, not limits: an eleventh pointer or a deeper chain just makes the lists
// grow.
constexpr std::size_t kReservedPointers = 10;
constexpr std::size_t kReservedChain = 16;

// The nearest object, from `from` up through its parents, with an active enabled L.
template <class L>
SceneObject* NearestWith(SceneObject* from) {
  for (SceneObject* object = from; object != nullptr; object = object->parentObject()) {
    for (const auto& component : object->components()) {
      if (component->isActiveAndEnabled() && dynamic_cast<L*>(component.get()) != nullptr) {
        return object;
      }
    }
  }
  return nullptr;
}

bool Contains(const std::vector<SceneObject*>& chain, const SceneObject* object) {
  return std::find(chain.begin(), chain.end(), object) != chain.end();
}

}  // namespace

EventSystem::EventSystem() {
  tracks_.reserve(kReservedPointers);
  spareChains_.reserve(kReservedPointers);
  hits_.reserve(kReservedChain);
  chain_.reserve(kReservedChain);
  leftScratch_.reserve(kReservedChain);
  arrivedScratch_.reserve(kReservedChain);
}

EventSystem& EventSystem::Of(World& world) {
  return world.GetOrAddSystem<EventSystem>();
}

template <class L, class Fn>
void EventSystem::Send(SceneObject* object, Fn&& fn) {
  if (object == nullptr) return;
  // Each nesting depth has a list of its own, so a listener that causes another Send does not
  // overwrite the list being walked here.
  if (sendDepth_ == scratch_.size()) scratch_.emplace_back().reserve(4);
  std::vector<Ref<Component>>& listeners = scratch_[sendDepth_];
  listeners.clear();
  for (const auto& component : object->components()) {
    if (dynamic_cast<L*>(component.get()) != nullptr) listeners.emplace_back(component.get());
  }
  ++sendDepth_;
  for (const Ref<Component>& listener : listeners) {
    Component* component = listener.get();
    if (component == nullptr || !component->isActiveAndEnabled()) continue;
    try {
      fn(*dynamic_cast<L*>(component));
    } catch (const std::exception& error) {
      Log::Exception(error, component);
    }
  }
  --sendDepth_;
}

void EventSystem::OnEvents() {
  World* world = World::Current();
  if (world == nullptr) return;
  const Input& input = Input::Of(*world);
  // HandlePointer sets this again for each pointer still reported; a track left false has lost its
  // pointer.
  for (PointerTrack& track : tracks_) track.seen = false;
  const std::vector<PointerState>& pointers = input.pointers();
  for (std::size_t i = 0; i < pointers.size(); ++i) HandlePointer(pointers[i]);
  // Backwards, so that an erase shifts only tracks already visited: dropping index 1 of 3 moves
  // index 2 down, and index 0 comes next.
  for (std::size_t i = tracks_.size(); i-- > 0;) {
    if (tracks_[i].seen) continue;
    EndTrack(tracks_[i]);
    std::vector<Ref<SceneObject>> chain = std::move(tracks_[i].entered);
    tracks_.erase(tracks_.begin() + static_cast<std::ptrdiff_t>(i));
    chain.clear();
    spareChains_.push_back(std::move(chain));
  }
  HandleKeys(input);
}

// Finds the pointer's track or makes one; the reference is good only until tracks_ grows or an
// entry is erased.
EventSystem::PointerTrack& EventSystem::TrackFor(int id) {
  for (PointerTrack& track : tracks_) {
    if (track.id == id) return track;
  }
  PointerTrack& made = tracks_.emplace_back();
  made.id = id;
  if (spareChains_.empty()) {
    made.entered.reserve(kReservedChain);
  } else {
    made.entered = std::move(spareChains_.back());
    spareChains_.pop_back();
  }
  return made;
}

void EventSystem::HandlePointer(const PointerState& pointer) {
  const int id = pointer.id;
  TrackFor(id).seen = true;
  PointerEventInfo info{
      id, pointer.position, pointer.delta, pointer.pressPosition, pointer.scroll, {}, {}};
  SceneObject* over = TopTarget(pointer.position);
  info.hovered = over;
  // Listeners may add pointers' tracks, so each step looks its track up again.
  UpdateHover(TrackFor(id), over, info);
  if (pointer.pressed) Press(TrackFor(id), over, info);
  // Held each frame after the press, and once more when the release came with a last move,
  // so a drag ends where the finger lifted.
  const bool moved = pointer.delta.x != 0.0f || pointer.delta.y != 0.0f;
  // The press frame itself sends no held call. The call goes to heldTarget, while info.pressed
  // names pressTarget, which can be a different object.
  if (!pointer.pressed && (pointer.held || (pointer.released && moved))) {
    PointerTrack& track = TrackFor(id);
    info.pressed = track.pressTarget;
    Send<IPointerHeldListener>(track.heldTarget.get(),
                               [&](IPointerHeldListener& l) { l.OnPointerHeld(info); });
  }
  if (pointer.released) Release(TrackFor(id), over, info);
  if (pointer.scroll.x != 0.0f || pointer.scroll.y != 0.0f) {
    Send<IScrollListener>(NearestWith<IScrollListener>(over),
                          [&](IScrollListener& l) { l.OnScroll(info); });
  }
  // A finger that lifts leaves whatever it was over.
  if (pointer.released && id != kMousePointerId) UpdateHover(TrackFor(id), nullptr, info);
}

// Closes a pointer that is no longer reported: if still down, its press target gets an up call but
// no click follows, then the objects it was over get their exits.
void EventSystem::EndTrack(PointerTrack& track) {
  PointerEventInfo info;
  info.pointerId = track.id;
  if (track.down) {
    info.pressed = track.pressTarget;
    Send<IPointerUpListener>(track.pressTarget.get(),
                             [&](IPointerUpListener& l) { l.OnPointerUp(info); });
  }
  std::vector<Ref<SceneObject>> entered;
  entered.swap(track.entered);
  for (const Ref<SceneObject>& object : entered) {
    Send<IPointerExitListener>(object.get(),
                               [&](IPointerExitListener& l) { l.OnPointerExit(info); });
  }
  // The emptied chain keeps its room for the next pointer.
  entered.clear();
  if (track.entered.empty()) track.entered.swap(entered);
}

SceneObject* EventSystem::TopTarget(Vector2 position) {
  GraphicHitTester::RaycastAll(position, hits_);
  for (const UiHit& hit : hits_) {
    if (Graphic* graphic = hit.graphic.get()) return &graphic->sceneObject();
  }
  return nullptr;
}

// Sends only the difference between the old and the new chain: a move from row A to row B of the
// same list exits A and enters B, while the list hears nothing.
void EventSystem::UpdateHover(PointerTrack& track, SceneObject* over,
                              const PointerEventInfo& info) {
  chain_.clear();
  for (SceneObject* object = over; object != nullptr; object = object->parentObject()) {
    chain_.push_back(object);
  }
  // Copies: the listeners below may change the track list and the chain. UpdateHover never
  // runs inside a listener, so the scratch lists are free here.
  std::vector<Ref<SceneObject>>& left = leftScratch_;
  std::vector<Ref<SceneObject>>& arrived = arrivedScratch_;
  left.clear();
  arrived.clear();
  for (const Ref<SceneObject>& object : track.entered) {
    // A destroyed object yields null, which is never in the chain, so it drops out of the track
    // here; Send ignores the null.
    if (!Contains(chain_, object.get())) left.push_back(object);
  }
  // Walked from the root down, so parents are entered before children; exits run the other way, as
  // entered is stored innermost first.
  for (auto it = chain_.rbegin(); it != chain_.rend(); ++it) {
    const bool known = std::any_of(track.entered.begin(), track.entered.end(),
                                   [&](const Ref<SceneObject>& e) { return e.get() == *it; });
    if (!known) arrived.emplace_back(*it);
  }
  if (left.empty() && arrived.empty()) return;
  // Stored before any call, since a listener may add tracks and leave this reference stale.
  track.entered.clear();
  for (SceneObject* object : chain_) track.entered.emplace_back(object);
  for (const Ref<SceneObject>& object : left) {
    Send<IPointerExitListener>(object.get(),
                               [&](IPointerExitListener& l) { l.OnPointerExit(info); });
  }
  for (const Ref<SceneObject>& object : arrived) {
    Send<IPointerEnterListener>(object.get(),
                                [&](IPointerEnterListener& l) { l.OnPointerEnter(info); });
  }
}

void EventSystem::Press(PointerTrack& track, SceneObject* over, PointerEventInfo& info) {
  SceneObject* downTarget = NearestWith<IPointerDownListener>(over);
  // Targets are fixed at the press, each by its own interface, so down, click and held calls may
  // go to three different objects.
  track.pressTarget = downTarget;
  track.clickTarget = NearestWith<IPointerClickListener>(over);
  track.heldTarget = NearestWith<IPointerHeldListener>(over);
  track.down = true;
  info.pressed = downTarget;
  // Pressing anywhere else gives up the selection; a selectable pressed takes it.
  if (selected_.get() != nullptr && selected_.get() != downTarget) SetSelected(nullptr);
  // Sent after the old selection is given up, so one made in OnPointerDown is kept.
  Send<IPointerDownListener>(downTarget, [&](IPointerDownListener& l) { l.OnPointerDown(info); });
}

void EventSystem::Release(PointerTrack& track, SceneObject* over, PointerEventInfo& info) {
  // Copied out and cleared first: listeners may change tracks_, so track is not touched after the
  // first call.
  const Ref<SceneObject> pressTarget = track.pressTarget;
  const Ref<SceneObject> clickTarget = track.clickTarget;
  track.pressTarget = track.clickTarget = track.heldTarget = nullptr;
  track.down = false;
  info.pressed = pressTarget;
  Send<IPointerUpListener>(pressTarget.get(), [&](IPointerUpListener& l) { l.OnPointerUp(info); });
  SceneObject* clickNow = NearestWith<IPointerClickListener>(over);
  // A click needs the same click listener at press and release: pressed on A's label and lifted
  // over A's icon it counts, lifted over B it does not.
  if (clickNow != nullptr && clickNow == clickTarget.get()) {
    Send<IPointerClickListener>(clickNow,
                                [&](IPointerClickListener& l) { l.OnPointerClick(info); });
  }
}

void EventSystem::HandleKeys(const Input& input) {
  if (input.GetKeyDown(KeyCode::Return) || input.GetKeyDown(KeyCode::KeypadEnter) ||
      input.GetKeyDown(KeyCode::Space)) {
    // Several of these keys in one frame still make a single submit.
    Send<ISubmitListener>(selected_.get(), [](ISubmitListener& l) { l.OnSubmit(); });
  }
  const std::pair<KeyCode, MoveDirection> arrows[] = {{KeyCode::LeftArrow, MoveDirection::Left},
                                                      {KeyCode::RightArrow, MoveDirection::Right},
                                                      {KeyCode::UpArrow, MoveDirection::Up},
                                                      {KeyCode::DownArrow, MoveDirection::Down}};
  for (const auto& arrow : arrows) {
    if (!input.GetKeyDown(arrow.first)) continue;
    const MoveDirection direction = arrow.second;
    // The selection is read anew for each arrow, so with Right and Down in one frame, Down goes to
    // whatever Right selected.
    Send<INavigateListener>(selected_.get(),
                            [direction](INavigateListener& l) { l.OnNavigate(direction); });
  }
}

void EventSystem::SetSelected(SceneObject* object) {
  if (selected_.get() == object) return;
  // Refuses a change made from OnDeselect or OnSelect, which would otherwise nest; asking for the
  // object already selected has returned above.
  if (selecting_) {
    Log::Warning("The selection cannot change while it is changing");
    return;
  }
  selecting_ = true;
  const Ref<SceneObject> previous = selected_;
  // Set before the calls, so a deselect listener already sees the new selection.
  selected_ = object;
  Send<IDeselectListener>(previous.get(), [](IDeselectListener& l) { l.OnDeselect(); });
  Send<ISelectListener>(selected_.get(), [](ISelectListener& l) { l.OnSelect(); });
  selecting_ = false;
}

bool EventSystem::IsPointerOverUi(int pointerId) const {
  for (const PointerTrack& track : tracks_) {
    if (track.id == pointerId) return !track.entered.empty();
  }
  return false;
}

void EventSystem::Track(Selectable& selectable) {
  // Tracking the same control twice keeps one entry.
  if (std::find(selectables_.begin(), selectables_.end(), &selectable) == selectables_.end()) {
    selectables_.push_back(&selectable);
  }
}

void EventSystem::Untrack(Selectable& selectable) {
  std::erase(selectables_, &selectable);
}

}  // namespace engine
