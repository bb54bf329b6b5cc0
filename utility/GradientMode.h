#pragma once

#include <cstdint>

namespace util {

// Whether a gradient spans the whole mesh or each quad on its own.
enum class GradientMode : int32_t { Global = 0, Local = 1 };

}  // namespace util
