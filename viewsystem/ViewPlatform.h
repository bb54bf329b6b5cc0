#pragma once

#include <optional>
#include <ranges>
#include <string_view>
#include <vector>

#include "viewsystem/PlatformOption.h"
#include "viewsystem/ViewPageItem.h"

namespace vs {

// The running platform as the view system's platform flags.
class ViewPlatform {
 public:
  // Maps the running platform on each read. A platform that is none of the named ones keeps
  // the value of the last read (Nothing at first), so then no item is excluded.
  static PlatformOption platform();
  // The flag for an engine platform name, or none for a platform without one.
  static std::optional<PlatformOption> FromPlatformName(std::string_view platformName);

 private:
  static inline PlatformOption current_ = PlatformOption::Nothing;
};

// The items not excluded on `platform`, in list order, evaluated where they are used.
inline auto IncludedItems(std::vector<ViewPageItem>& items, PlatformOption platform) {
  return items | std::views::filter(
                     [platform](const ViewPageItem& item) { return !item.IsExcludedOn(platform); });
}

}  // namespace vs
