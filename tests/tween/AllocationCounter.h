#pragma once
// Heap allocations made by this test program so far, for showing that a per-frame path makes none.

namespace tween_test {
long allocationCount();
}
