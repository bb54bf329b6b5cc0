#pragma once

#include "engine/registry/Mark.h"

namespace eco {

// Marks a public field or property of an entity class as persisted by PrefsMapper.
class PrefsFieldAttribute : public engine::Mark {};

}  // namespace eco
