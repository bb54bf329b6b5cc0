#pragma once

#include <cstddef>
#include <string>

namespace engine::content {

// JSON path pieces: "$", "$.objects", "$.objects[0]".
std::string ChildPath(const std::string& path, const std::string& key);
std::string ItemPath(const std::string& path, std::size_t index);

}  // namespace engine::content
