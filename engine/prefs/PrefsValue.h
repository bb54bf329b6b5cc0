#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace engine {

// One value of the persistent store: an integer, a float or a text.
using PrefsValue = std::variant<std::int32_t, float, std::string>;

}  // namespace engine
