#pragma once
// A counting global allocator linked into every benchmark binary.
#include <atomic>

namespace bench {
/// Heap allocations made by the process so far.
long long allocationCount();
}  // namespace bench
