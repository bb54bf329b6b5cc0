#pragma once

#include <string>
#include <utility>

#include "engine/registry/Mark.h"

namespace vs {

// Marks a handler method for the authoring tool's event list, under a group name.
class ViewSystemEventAttribute : public engine::Mark {
 public:
  explicit ViewSystemEventAttribute(std::string groupName = "Default")
      : groupName_(std::move(groupName)) {}
  const std::string& GetGroupName() const { return groupName_; }

 private:
  std::string groupName_;
};

// Marks a handler class with the group its methods are listed under in the authoring tool.
class ViewEventGroup : public engine::Mark {
 public:
  explicit ViewEventGroup(std::string groupName) : groupName_(std::move(groupName)) {}
  const std::string& GetGroupName() const { return groupName_; }

 private:
  std::string groupName_;
};

}  // namespace vs
