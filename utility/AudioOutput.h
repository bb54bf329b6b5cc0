#pragma once

#include <cstdint>

namespace util {

// The bus a sound effect plays on.
enum class AudioOutput : std::int32_t {
  Sfx = 0,
  Voice = 1,
};

}  // namespace util
