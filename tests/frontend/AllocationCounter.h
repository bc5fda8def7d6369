#pragma once
// Heap allocations made through operator new by this test program, for showing that the renderer's frame makes
// none once warm. The GL driver allocates with malloc, which is its own business and not counted.

namespace frontend_test {
long allocationCount();
}
