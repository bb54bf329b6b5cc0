#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

// The style class names of a UI object, in the order they were added, each once.
class StyleClassList : public Component {
 public:
  const std::vector<std::string>& classes() const { return classes_; }
  // Replaces the list; empty and repeated names are dropped.
  void SetClasses(std::vector<std::string> classes);
  // ArgumentError for an empty name; a name already there is kept where it is.
  void AddClass(std::string name);
  void RemoveClass(std::string_view name);
  bool HasClass(std::string_view name) const;

 private:
  std::vector<std::string> classes_;
};

}  // namespace engine
