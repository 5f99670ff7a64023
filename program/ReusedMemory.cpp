#include "program/ReusedMemory.h"

#include <cstddef>  // defines __GLIBC__ where the C library is glibc
#include <cstdint>
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#endif

namespace Program {
namespace {

#if defined(__GLIBC__)
// A catalogue of 131,072 records is a 10 MB file, 20 MB of text and its table:
// below 64 MB a buffer comes from the heap, and up to twice that of free heap
// stays there (the ratio glibc keeps itself when it adjusts the two on its own).
constexpr std::size_t kMegabyte = std::size_t(1) << 20;
constexpr std::size_t kFromTheHeapBelow = 64 * kMegabyte;

// The first load still faults every page in, and a fresh 4 kB page costs as much
// as decoding several kilobytes. Where the system offers large pages on request,
// the heap's room for the loads is grown once and marked for them, so that the
// first load faults a few 2 MB pages instead of thousands of small ones; freed,
// the room stays in the heap (the trim threshold) for the loads to take.
void markRoomForLargePages() {
#if defined(MADV_HUGEPAGE)
    constexpr std::size_t kRoom = kFromTheHeapBelow - 4 * kMegabyte;
    constexpr std::size_t kLargePage = 2 * kMegabyte;
    void* room = std::malloc(kRoom);
    if (room == nullptr) {
        return;
    }
    // The whole large pages inside the room: from its first 2 MB boundary to its last.
    const auto start = reinterpret_cast<std::uintptr_t>(room);
    const std::size_t skip = (kLargePage - start % kLargePage) % kLargePage;
    const std::size_t length = (kRoom - skip) / kLargePage * kLargePage;
    if (length > 0) {
        // Refused (no large pages in this kernel), the room is still there, in small pages.
        madvise(static_cast<char*>(room) + skip, length, MADV_HUGEPAGE);
    }
    std::free(room);
#endif
}
#endif

}  // namespace

bool keepFreedMemoryForReuse() {
#if defined(__GLIBC__)
    // A sanitizer's allocator answers these calls without taking them.
    if (mallopt(M_MMAP_THRESHOLD, int(kFromTheHeapBelow)) != 1 ||
        mallopt(M_TRIM_THRESHOLD, int(2 * kFromTheHeapBelow)) != 1) {
        return false;
    }
    markRoomForLargePages();
    return true;
#else
    return false;
#endif
}

}  // namespace Program
