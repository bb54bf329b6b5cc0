#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ads/IAdManager.h"
#include "engine/routine/Enumerator.h"

// A provider whose shows follow a script: after `framesBeforeAnswer` frames it gives each
// answer in `answers` (none, one or several), then keeps running for `framesAfterAnswer` frames
// (-1: forever), or raises an error instead of ending when `raises` is set. It records calls and
// counts its shows still running.
class ScriptedAdManager : public ad::IAdManager {
 public:
  struct Script {
    std::vector<RewardResult> answers{RewardResult::Success};
    int framesBeforeAnswer = 3;
    int framesAfterAnswer = 0;
    bool raises = false;
  };

  void Init() override { ++inits; }
  void OnApplicationPause(bool isPaused) override { pauses.push_back(isPaused); }
  bool ShowBannerAd(const std::string&) override { return true; }
  bool HasBannerView() override { return true; }
  bool RemoveBannerView() override { return true; }
  int GetBannerHeight() override { return 90; }
  engine::EnumeratorRef ShowInterstitialAds(const std::string& placement,
                                            OnFinishCallback OnFinish) override {
    shows.push_back("Interstitial " + placement);
    return Play(script, std::move(OnFinish), running);
  }
  void PreLoadInterstitialAds(const std::string& placements) override {
    preloads.push_back(placements);
  }
  bool IsInterstitialAdsAvaliable(const std::string&) override { return true; }
  engine::EnumeratorRef ShowRewardedAds(const std::string& placement,
                                        OnFinishCallback OnFinish) override {
    shows.push_back("Reward " + placement);
    return Play(script, std::move(OnFinish), running);
  }
  void PreLoadRewardedAd(const std::vector<std::string>& placements) override {
    preloads.insert(preloads.end(), placements.begin(), placements.end());
  }
  bool IsRewardViedoAvaliable(const std::string&, OnAdLoadedCallback OnAdLoaded) override {
    if (OnAdLoaded) OnAdLoaded(true);
    return true;
  }

  Script script;
  int inits = 0;
  std::vector<bool> pauses;
  std::vector<std::string> shows;
  std::vector<std::string> preloads;
  // Shows whose routine has not ended yet, however it ends; shared, as a routine may outlive
  // this provider.
  std::shared_ptr<int> running = std::make_shared<int>(0);

 private:
  struct Running {
    explicit Running(std::shared_ptr<int> count) : count_(std::move(count)) { ++*count_; }
    ~Running() { --*count_; }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;
    std::shared_ptr<int> count_;
  };

  static engine::Enumerator Play(Script script, OnFinishCallback OnFinish,
                                 std::shared_ptr<int> running) {
    const Running show(std::move(running));
    for (int i = 0; i < script.framesBeforeAnswer; ++i) co_yield nullptr;
    for (const RewardResult answer : script.answers) OnFinish(answer);
    for (int i = 0; script.framesAfterAnswer < 0 || i < script.framesAfterAnswer; ++i) {
      co_yield nullptr;
    }
    if (script.raises) throw std::runtime_error("the provider broke");
  }
};
