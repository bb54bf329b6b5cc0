#pragma once

namespace engine {

// Where an item goes on a sequence's timeline.
enum class SequencePlacement { Append, Join, Insert };

}  // namespace engine
