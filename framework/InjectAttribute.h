#pragma once

#include "engine/registry/Mark.h"

namespace fw {

// Marks a registered field or property as an injection point: the application controller fills
// it with the shared instance that matches its declared type.
class InjectAttribute : public engine::Mark {};

}  // namespace fw
