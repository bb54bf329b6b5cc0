/*
 * Turns an exception into text: its dynamic type's readable name, then its message.
 */
#include "engine/core/Errors.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace engine {

std::string ErrorTypeName(const std::exception& error) {
  return ReadableTypeName(typeid(error));
}

std::string ReadableTypeName(const std::type_info& type) {
  const char* mangled = type.name();
  int status = 0;
  // The demangler allocates with malloc, so std::free must release the buffer. A failed call falls
  // back to the mangled name.
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  return status == 0 && demangled ? demangled.get() : mangled;
}

std::string FullText(const std::exception& error) {
  return ErrorTypeName(error) + ": " + error.what();
}

}  // namespace engine
