/*
 * Gathers a frame's UI triangles into shared vertex and index arrays, cut into batches by texture
 * and clip. Both arrays only grow until Clear, so each batch is one contiguous index range.
 */
#include "engine/render/UiDrawList.h"

namespace engine {

void UiDrawList::Clear() {
  vertices_.clear();
  indices_.clear();
  batches_.clear();
}

void UiDrawList::SetState(const Texture* texture, bool clipped, Rect clip) {
  if (!batches_.empty()) {
    const UiBatch& last = batches_.back();
    // The rectangles matter only when clipping is on.
    if (last.texture == texture && last.clipped == clipped && (!clipped || last.clip == clip))
      return;
    // Drops a batch that received no triangles, so state changes in a row leave no empty ones
    // between.
    if (last.indexCount == 0) batches_.pop_back();
  }
  batches_.push_back({texture, static_cast<std::uint32_t>(indices_.size()), 0, clipped, clip});
}

void UiDrawList::Add(const UiVertex* vertices, std::uint32_t vertexCount,
                     const std::uint32_t* indices, std::uint32_t indexCount) {
  // Adding without a prior SetState draws unclipped in plain white.
  if (batches_.empty()) SetState(nullptr, false, {});
  const auto base = static_cast<std::uint32_t>(vertices_.size());
  vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
  // Rebased onto the shared array: with 10 vertices already stored, index 2 becomes 12.
  for (std::uint32_t i = 0; i < indexCount; ++i) indices_.push_back(base + indices[i]);
  batches_.back().indexCount += indexCount;
}

void UiDrawList::AddQuad(const UiVertex (&corners)[4]) {
  static constexpr std::uint32_t kQuad[6] = {0, 1, 2, 0, 2, 3};
  Add(corners, 4, kQuad, 6);
}

}  // namespace engine
