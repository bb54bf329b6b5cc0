#pragma once

namespace engine {

class VertexHelper;

// Implemented by a component that rewrites the mesh of the graphic on its object. Enabled
// modifiers run in component order, each on the previous one's result, whenever the graphic's
// mesh is rebuilt.
class IMeshModifier {
 public:
  virtual ~IMeshModifier() = default;
  virtual void ModifyMesh(VertexHelper& vh) = 0;
};

}  // namespace engine
