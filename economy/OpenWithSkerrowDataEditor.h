#pragma once

#include "engine/registry/Mark.h"

namespace eco {

// Content-tool mark on a data asset class: whether the tool opens it in its data editor.
// No effect at run time.
class OpenWithSkerrowDataEditor : public engine::Mark {
 public:
  explicit OpenWithSkerrowDataEditor(bool openWithDataEditor)
      : openWithDataEditor_(openWithDataEditor) {}

  bool openWithDataEditor() const { return openWithDataEditor_; }

 private:
  bool openWithDataEditor_;
};

}  // namespace eco
