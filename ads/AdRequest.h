#pragma once

#include <memory>
#include <string>

#include "ads/AdFactory.h"
#include "engine/core/Ref.h"

namespace ad {

// One show request of the ad factory: its result holder and its single delivery. The
// provider's first answer is kept (later ones are ignored), and Deliver reports the result to
// the caller and the factory's listeners once, whatever calls it again.
class AdRequest {
 public:
  using AdType = AdFactory::AdType;
  using RewardResult = AdFactory::RewardResult;

  // Delivers the request, unless that already happened, when it goes: the routine that owns
  // it ends in any way (finished, stopped, its host destroyed, an error).
  class Guard {
   public:
    explicit Guard(std::shared_ptr<AdRequest> request) : request_(std::move(request)) {}
    ~Guard();
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;

   private:
    std::shared_ptr<AdRequest> request_;
  };

  AdRequest(AdFactory& factory, AdType type, std::string placement,
            AdFactory::OnFinishCallback OnFinish);

  AdType type() const { return type_; }
  const std::string& placement() const { return placement_; }
  RewardResult result() const { return result_; }
  bool answered() const { return answered_; }
  bool delivered() const { return delivered_; }

  void Answer(RewardResult result);
  // OnFinish(result), then OnAfterAdShow and OnAdResult of the factory while it lives. An
  // error raised by one of them is logged and the others still run.
  void Deliver();

 private:
  engine::Ref<AdFactory> factory_;
  AdType type_;
  std::string placement_;
  AdFactory::OnFinishCallback OnFinish_;
  RewardResult result_ = RewardResult::Faild;
  bool answered_ = false;
  bool delivered_ = false;
};

}  // namespace ad
