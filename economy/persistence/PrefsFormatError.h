#pragma once

#include <stdexcept>

namespace eco {

// A stored text that cannot be read back as the member's type.
class PrefsFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace eco
