/*
 * Makes a uniquely named temporary folder and deletes it with the object.
 */
#include "app/ScratchFolder.h"

#include <stdlib.h>

#include <string>
#include <system_error>

#include "engine/core/Errors.h"

namespace app {

ScratchFolder::ScratchFolder() {
  // mkdtemp replaces the six X characters in place, so it needs a writable string, which
  // afterwards holds the real path.
  std::string pattern = (std::filesystem::temp_directory_path() / "swapsprint-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    throw engine::InvalidOperationError("cannot make a scratch folder in " + pattern);
  }
  path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  // The error_code overload reports a failed removal without throwing, which matters in a
  // destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace app
