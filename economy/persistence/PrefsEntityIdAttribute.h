#pragma once

#include "engine/registry/Mark.h"

namespace eco {

// Marks the public text field or property that holds an entity's id.
class PrefsEntityIdAttribute : public engine::Mark {};

}  // namespace eco
