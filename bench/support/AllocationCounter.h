#pragma once

#include <cstdint>

namespace bench {

// Calls of the global operator new (every form) made so far, on any thread. The replaced
// operators live in AllocationCounter.cpp and count for the whole benchmark program.
std::uint64_t AllocationCount();

}  // namespace bench
