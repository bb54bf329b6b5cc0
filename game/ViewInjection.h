#pragma once

#include <string>

#include "engine/core/Errors.h"
#include "viewsystem/ViewController.h"

namespace game {

// The unique UI component of type T that the view system registered for injection;
// NullReferenceError, naming `what`, when there is none.
template <class T>
T& RequireInjected(const vs::ViewController& views, const char* what) {
  T* found = views.GetInjectionInstance<T>();
  if (found == nullptr) {
    throw engine::NullReferenceError(std::string("the view system has no ") + what);
  }
  return *found;
}

}  // namespace game
