#include "data/storage/ReusedMemory.h"

#include <cstddef>  // defines __GLIBC__ where the C library is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace Storage {

bool keepFreedMemoryForReuse() {
#if defined(__GLIBC__)
    // A catalogue of 131,072 records is a 10 MB file, 20 MB of text and its table:
    // below 64 MB a buffer comes from the heap, and up to twice that of free heap
    // stays there (the ratio glibc keeps itself when it adjusts the two on its own).
    constexpr int kFromTheHeapBelow = 64 * 1024 * 1024;
    // A sanitizer's allocator answers these calls without taking them.
    return mallopt(M_MMAP_THRESHOLD, kFromTheHeapBelow) == 1 &&
           mallopt(M_TRIM_THRESHOLD, 2 * kFromTheHeapBelow) == 1;
#else
    return false;
#endif
}

}  // namespace Storage
