/*
 * Keeps the first answer to a show request and hands it out once, to the caller first and then to
 * the factory's listeners.
 */
#include "ads/AdRequest.h"

#include <utility>

#include "ads/GuardedCall.h"

namespace ad {
AdRequest::Guard::~Guard() {
  if (request_ && !request_->delivered()) request_->Deliver();
}

AdRequest::AdRequest(AdFactory& factory, AdType type, std::string placement,
                     AdFactory::OnFinishCallback OnFinish)
    : factory_(factory),
      type_(type),
      placement_(std::move(placement)),
      OnFinish_(std::move(OnFinish)) {}

void AdRequest::Answer(RewardResult result) {
  if (answered_ || delivered_) return;
  answered_ = true;
  result_ = result;
}

void AdRequest::Deliver() {
  if (delivered_) return;
  // Set before the callbacks run, so one that leads back here cannot deliver twice.
  delivered_ = true;
  if (AdFactory::OnFinishCallback onFinish = std::exchange(OnFinish_, {})) {
    GuardedCall([&] { onFinish(result_); });
  }
  if (AdFactory* factory = factory_.get()) {
    GuardedCall([&] { factory->OnAfterAdShow.Invoke(); });
  }
  // Looked up again, since a listener above may have destroyed the factory.
  if (AdFactory* factory = factory_.get()) {
    GuardedCall([&] { factory->OnAdResult.Invoke(type_, result_, placement_); });
  }
}

}  // namespace ad
