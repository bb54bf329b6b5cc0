#pragma once

// Used only inside the content loader: the JSON library stays out of every header that other
// folders include.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/ContentReport.h"

namespace engine::content {

// Parses the text of one content file. Beyond plain JSON it refuses a key given twice in one
// object and a number out of range, each with its JSON path and line. The document comes back
// whenever its syntax is whole, so a caller can look for more problems in it; it is sound only
// when no problem was added.
std::optional<nlohmann::ordered_json> ReadJson(std::string_view text, const std::string& file,
                                               std::vector<ContentProblem>& problems);

}  // namespace engine::content
