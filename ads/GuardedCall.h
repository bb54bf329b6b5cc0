#pragma once

#include <exception>

#include "engine/log/Log.h"

namespace ad {

// Runs a listener or callback, logging what it raises, so one faulty listener cannot cut an ad
// request short for the others.
template <class Fn>
void GuardedCall(Fn&& fn) {
  try {
    fn();
  } catch (const std::exception& error) {
    engine::Log::Exception(error);
  } catch (...) {
    engine::Log::Error("An ad listener raised an error that is not a std::exception");
  }
}

}  // namespace ad
