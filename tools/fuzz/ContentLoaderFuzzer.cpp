// Feeds arbitrary text to the content loader, then builds what loaded the way the content check
// does. A crash, a hang or a sanitizer report is a fault; problems are not.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/content/ContentCheck.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/registry/RegisterEngineTypes.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace {

// The values are separate bits, yet the enum is registered without Flags.
enum class Lane { Left = 1, Middle = 2, Right = 4 };

// Used both as a single field of Runner and as the list element of Track.
struct Span {
  float from = 0.0f;
  float to = 0.0f;
};

// `next` refers to the class's own type, so input can describe chains of assets.
class Track : public engine::DataAsset {
 public:
  std::vector<Span> spans;
  std::string title;
  engine::Ref<engine::SceneObject> prefab;
  engine::Ref<Track> next;
};

// Covers many kinds of field in one component: numbers, a bool, an enum, engine structs, a list, a
// nested struct, and references to an object, a component and an asset.
class Runner : public engine::Component {
 public:
  float speed = 1.0f;
  std::int32_t lives = 0;
  double distance = 0.0;
  bool boosted = false;
  Lane lane = Lane::Middle;
  engine::Color tint;
  engine::Vector2 offset;
  std::vector<engine::Vector3> path;
  Span span;
  engine::Ref<engine::SceneObject> target;
  engine::Ref<Runner> rival;
  engine::Ref<Track> track;
};

// Engine types go in first because the classes below name engine bases and field types.
void RegisterTypes(engine::TypeRegistry& r) {
  engine::RegisterEngineTypes(r);
  r.BeginModule("VandrelGames");
  r.Enum<Lane>("VandrelGames.Lane")
      .Entry("Left", Lane::Left)
      .Entry("Middle", Lane::Middle)
      .Entry("Right", Lane::Right);
  r.Struct<Span>("VandrelGames.Span").Field("from", &Span::from).Field("to", &Span::to);
  r.Class<Track>("VandrelGames.Track")
      .Base<engine::DataAsset>()
      .Field("spans", &Track::spans)
      .Field("title", &Track::title)
      .Field("prefab", &Track::prefab)
      .Field("next", &Track::next);
  r.Class<Runner>("VandrelGames.Runner")
      .Base<engine::Component>()
      .Field("speed", &Runner::speed)
      .Field("lives", &Runner::lives)
      .Field("distance", &Runner::distance)
      .Field("boosted", &Runner::boosted)
      .Field("lane", &Runner::lane)
      .Field("tint", &Runner::tint)
      .Field("offset", &Runner::offset)
      .Field("path", &Runner::path)
      .Field("span", &Runner::span)
      .Field("target", &Runner::target)
      .Field("rival", &Runner::rival)
      .Field("track", &Runner::track);
}

engine::TypeRegistry& Registry() {
  static engine::TypeRegistry registry;
  // The comma expression runs the registration once, while the static is initialised; later inputs
  // reuse the filled registry.
  static const bool registered = (RegisterTypes(registry), true);
  (void)registered;
  return registry;
}

// The input split at form feeds: up to eight documents of one load, so references between
// files are exercised too.
std::vector<std::pair<std::string, std::string>> Documents(std::string_view text) {
  std::vector<std::pair<std::string, std::string>> documents;
  // Stops at seven pieces so that the remainder makes the eighth; form feeds beyond that stay
  // inside the last document.
  while (documents.size() < 7) {
    const std::size_t end = text.find('\f');
    if (end == std::string_view::npos) break;
    documents.emplace_back("fuzz" + std::to_string(documents.size()) + ".json",
                           std::string(text.substr(0, end)));
    // Skips the form feed too. "a\fb" gives fuzz0.json with "a" and fuzz1.json with "b".
    text.remove_prefix(end + 1);
  }
  // Added unconditionally, so empty input still yields one empty document, as does the end of a
  // text that closes with a form feed.
  documents.emplace_back("fuzz" + std::to_string(documents.size()) + ".json", std::string(text));
  return documents;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // A new world for each input keeps loaded content from carrying over to the next; only the
  // registry is shared.
  engine::World world;
  engine::ContentLoader loader(world, Registry());
  engine::ContentReport report = loader.LoadTexts(Documents(text));
  // Takes the same report that loading returned. The report is then turned into text just to
  // exercise that code, and the result stays 0 whatever it holds.
  engine::CheckBuilds(world, loader, report);
  (void)report.ToString();
  return 0;
}
