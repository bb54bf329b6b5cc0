#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Texture;

// A camera-facing quad in the world (a particle): centre, size in world units, turn in
// degrees about the view direction, colour, and a part of a texture (null: plain colour).
struct Billboard {
  Vector3 position;
  Vector2 size{1.0f, 1.0f};
  float rotation = 0.0f;
  Color color = Color::white();
  const Texture* texture = nullptr;
  Rect uv{0.0f, 0.0f, 1.0f, 1.0f};
};

// Anything that puts billboards into the world after the scene's meshes and sprites (world
// particles). Add it to the RenderSystem; it is asked once per drawn frame.
class IWorldBillboardSource {
 public:
  virtual ~IWorldBillboardSource() = default;
  // Appends this frame's billboards to `out` (which keeps its storage between frames).
  virtual void CollectBillboards(std::vector<Billboard>& out) = 0;
};

}  // namespace engine
