/*
 * Appends one step to a JSON path as it is; a dot inside a key is not escaped.
 */
#include "engine/content/ContentPath.h"

namespace engine::content {

std::string ChildPath(const std::string& path, const std::string& key) {
  return path + "." + key;
}

std::string ItemPath(const std::string& path, std::size_t index) {
  return path + "[" + std::to_string(index) + "]";
}

}  // namespace engine::content
