#pragma once

#include "engine/registry/Mark.h"

namespace engine {

// Marks a registered method that event lists filled from content may call. Content can bind
// no other method, so a file can never reach arbitrary code.
class EventHandlerMark : public Mark {};

}  // namespace engine
