/*
 * Builds a mixer's group tree from declared settings and finds groups by path or by exposed
 * parameter. Settings are checked, stored, then turned into groups in the same order, so one index
 * means the same group in settings_ and groups_. Levels set later live in the groups alone, while
 * settings_ keeps the declared ones. SetGroups destroys the old groups, so raw pointers to them
 * must not be kept across it.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/Decibels.h"
#include "engine/core/Errors.h"
#include "engine/log/Log.h"

namespace engine {

namespace {

void Check(const std::vector<AudioMixerGroupSettings>& groups) {
  std::set<std::string, std::less<>> names;
  std::set<std::string, std::less<>> parameters;
  for (const AudioMixerGroupSettings& group : groups) {
    const std::string what = "The mixer group \"" + group.name + "\"";
    if (group.name.empty()) throw ArgumentError("A mixer group needs a name");
    // The group's own name is added only after this test, so a group can feed only an earlier one.
    // That rules out cycles, which would make the walks up the parents endless.
    if (!group.parent.empty() && !names.contains(group.parent)) {
      throw ArgumentError(what + " feeds \"" + group.parent +
                          "\", which is not a group declared before it");
    }
    if (!names.insert(group.name).second) throw ArgumentError(what + " is declared twice");
    if (!std::isfinite(group.volume))
      throw ArgumentError(what + " has a level that is not a number");
    if (!group.exposedAs.empty() && !parameters.insert(group.exposedAs).second) {
      throw ArgumentError("The mixer parameter \"" + group.exposedAs + "\" is exposed twice");
    }
  }
}

// Matches whole path segments: "Music" fits "Master/Music", where the character before it is the
// slash at index 6, but not "Master/BigMusic", where it is a "g".
bool PathMatches(const std::string& path, std::string_view subPath) {
  if (subPath.empty() || path == subPath) return true;
  return path.size() > subPath.size() && path.ends_with(subPath) &&
         path[path.size() - subPath.size() - 1] == '/';
}

}  // namespace

AudioMixer::AudioMixer() = default;

AudioMixer::AudioMixer(const AudioMixer& other) : DataAsset(other), settings_(other.settings_) {
  Build();
  // Build starts from the declared volumes, so levels changed since then are carried over here,
  // index by index.
  for (std::size_t i = 0; i < groups_.size(); ++i) {
    groups_[i]->SetDecibels(other.groups_[i]->decibels());
  }
}

AudioMixer::~AudioMixer() = default;

void AudioMixer::SetGroups(std::vector<AudioMixerGroupSettings> groups) {
  Check(groups);
  settings_ = std::move(groups);
  Build();
}

void AudioMixer::Build() {
  groups_.clear();
  for (const AudioMixerGroupSettings& group : settings_) {
    AudioMixerGroup* parent = nullptr;
    for (const auto& built : groups_) {
      // An empty parent finds nothing, as Check refuses empty names, and the group becomes a root.
      if (built->name() == group.parent) parent = built.get();
    }
    const float level = std::clamp(group.volume, kSilentDecibels, kMaximumDecibels);
    groups_.push_back(MakeObject<AudioMixerGroup>(*this, group.name, parent, level));
  }
}

std::vector<AudioMixerGroup*> AudioMixer::FindMatchingGroups(std::string_view subPath) const {
  std::vector<AudioMixerGroup*> found;
  for (const auto& group : groups_) {
    if (PathMatches(group->path(), subPath)) found.push_back(group.get());
  }
  return found;
}

AudioMixerGroup* AudioMixer::Exposed(std::string_view name) const {
  for (std::size_t i = 0; i < settings_.size(); ++i) {
    // The empty test keeps an empty `name` from matching groups that expose nothing.
    if (!settings_[i].exposedAs.empty() && settings_[i].exposedAs == name) return groups_[i].get();
  }
  return nullptr;
}

bool AudioMixer::SetFloat(std::string_view name, float decibels) {
  AudioMixerGroup* group = Exposed(name);
  if (group == nullptr) {
    Log::Error("The mixer \"" + this->name() + "\" exposes no parameter \"" + std::string(name) +
               "\"");
    return false;
  }
  if (!std::isfinite(decibels)) {
    Log::Error("The mixer parameter \"" + std::string(name) +
               "\" takes a finite level in dB, not " + std::to_string(decibels));
    return false;
  }
  // A request for 35 dB is stored as 20, one for -100 dB as -80.
  group->SetDecibels(std::clamp(decibels, kSilentDecibels, kMaximumDecibels));
  return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& decibels) const {
  const AudioMixerGroup* group = Exposed(name);
  if (group == nullptr) return false;
  decibels = group->decibels();
  return true;
}

}  // namespace engine
