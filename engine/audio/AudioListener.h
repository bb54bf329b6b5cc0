#pragma once

namespace engine {

// The master volume every player is heard at, 0 to 1 (1 at start). Main thread only.
class AudioListener {
 public:
  static float volume();
  // Kept between 0 and 1; a value that is not a number is refused with an error line.
  static void SetVolume(float volume);
};

}  // namespace engine
