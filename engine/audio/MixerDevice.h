#pragma once

#include <string>

namespace engine {

// The mixer library's one output, shared by the device back end and file decoding and open
// while anyone holds it. Opened in the audio format (AudioFormat.h), never another. Main
// thread only.
class MixerDevice {
 public:
  // Opens the output on first hold: on `driver` when given ("dummy" never needs a sound card),
  // else on the platform's choice. False with the reason when it cannot open.
  static bool Acquire(const char* driver, std::string& error);
  static void Release();
  static bool open();
};

}  // namespace engine
