#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/MeshModifier.h"
#include "utility/GradientDir.h"
#include "utility/GradientMode.h"

namespace util {

// Tints the vertices of the graphic on its object with a two-colour gradient, each vertex's
// colour multiplied by the gradient's colour at its place. Only vertices in the graphic's own
// colour are tinted unless OverwriteAllColor is set.
class Gradient : public engine::MeshModifier {
 public:
  util::GradientMode GradientMode() const { return gradientMode_; }
  void SetGradientMode(util::GradientMode mode);
  util::GradientDir GradientDir() const { return gradientDir_; }
  void SetGradientDir(util::GradientDir dir);
  bool OverwriteAllColor() const { return overwriteAllColor_; }
  void SetOverwriteAllColor(bool overwrite);
  engine::Color Vertex1() const { return vertex1_; }
  void SetVertex1(engine::Color color);
  engine::Color Vertex2() const { return vertex2_; }
  void SetVertex2(engine::Color color);
  engine::Graphic* targetGraphic() const { return targetGraphic_.get(); }

  // Marks the whole graphic for rebuild.
  void Refresh();
  void ModifyMesh(engine::VertexHelper& vh) override;
  // True when every channel differs by less than 0.003.
  static bool CompareCarefully(engine::Color col1, engine::Color col2);

  void OnCreated() override;

 private:
  void ModifyGlobal(engine::VertexHelper& vh, engine::Color graphicColor);
  void ModifyLocal(engine::VertexHelper& vh, engine::Color graphicColor) const;
  // The graphic found at creation, or the one on the object now.
  engine::Graphic* Target() const;
  void SetVerticesDirty() const;
  void SetAllDirty() const;

  // Content edits these as "_gradientMode", "_gradientDir", "_overwriteAllColor", "_vertex1"
  // and "_vertex2", through the setters.
  util::GradientMode gradientMode_ = util::GradientMode::Global;
  util::GradientDir gradientDir_ = util::GradientDir::Vertical;
  bool overwriteAllColor_ = false;
  engine::Color vertex1_ = engine::Color::white();
  engine::Color vertex2_ = engine::Color::black();
  engine::Ref<engine::Graphic> targetGraphic_;
};

}  // namespace util
