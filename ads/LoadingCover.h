#pragma once

namespace ad {

class AdFactory;

// Covers the screen with the overlay page "Loading" while full-screen ads run: shown when the
// first open ad request starts, left (after its show has finished) when the last one has its
// result. Without a view controller it does nothing and says so in one warning, until a
// controller is there again. Its two callbacks are made once and kept for the process; one
// factory is covered at a time. Main thread only.
class LoadingCover {
 public:
  static constexpr const char* kPage = "Loading";

  // Subscribes the two callbacks to the factory's OnBeforeAdShow and OnAfterAdShow and forgets
  // the requests open on an earlier factory.
  static void Cover(AdFactory& factory);
};

}  // namespace ad
