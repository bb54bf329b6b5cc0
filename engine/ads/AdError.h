#pragma once

#include <string>

namespace engine {

// Why a load or show failed.
struct AdError {
  int code = 0;
  std::string description;

  // The stand-in's codes.
  static constexpr int kMalformedKey = 501;
  static constexpr int kUnknownKey = 502;
  static constexpr int kNotInitialised = 508;
  static constexpr int kNoFill = 509;
  static constexpr int kNothingReady = 510;
  static constexpr int kNoInternet = 520;
  static constexpr int kShowFailed = 521;
  static constexpr int kAlreadyShowing = 522;
};

}  // namespace engine
