#pragma once

#include <string_view>

namespace engine {

// An application key is 8 lowercase hexadecimal characters.
bool IsWellFormedAdKey(std::string_view key);

}  // namespace engine
