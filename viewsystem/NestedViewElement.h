#pragma once

#include "engine/scene/Component.h"

namespace vs {

// Marks an element template that sits inside another; carried content, read by nothing.
class NestedViewElement : public engine::Component {};

}  // namespace vs
